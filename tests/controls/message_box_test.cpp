/*
 * Drives the kit's modal message boxes, its progress dialogue and its instructions panel with
 * simulated mouse input, and checks answers, sizes, stored options and pixels. A box call blocks
 * until it is answered, so a test first queues its answer with WhenOpen and only then opens the
 * box. The queued callback runs inside the modal loop, notes what it sees in the fixture and
 * clicks a button. The expectations after the call read those notes. Option slots live in a map of
 * the fixture, so a remembered answer lasts for one test.
 */
#include "kit_fixture.h"

#include <QFile>
#include <QFontMetrics>
#include <QTimer>
#include <map>

#include "button.h"
#include "caption_bar.h"
#include "fonts.h"
#include "instruction_texts.h"
#include "instructions_panel.h"
#include "message_box.h"
#include "message_box_window.h"
#include "progress_dialogue.h"
#include "temp_dir.h"

namespace {

// Gives each test its own option store and a way to answer a box that blocks its caller. The seen
// fields are plain notes from the last box opened through WhenOpen and mean nothing before the
// first one.
class MessageBoxTest : public KitTest {
protected:
    // Slot number to stored value. The read handler uses operator[], which creates an absent slot
    // with 0, so a mere lookup can leave the map non-empty.
    std::map<int, int> options;
    void SetUp() override
    {
        KitTest::SetUp();
        // Both handlers capture this fixture, so the kit must not keep them longer than the
        // fixture lives.
        kit::SetMessageBoxOptions([this](int slot) { return options[slot]; },
                                  [this](int slot, int value) { options[slot] = value; });
    }
    void TearDown() override
    {
        // Takes the handlers away while the map they point to still exists.
        kit::SetMessageBoxOptions({}, {});
        KitTest::TearDown();
    }
    // Runs `answer` on the open box once the modal loop waits.
    void WhenOpen(std::function<void(kit::MessageBoxWindow &)> answer)
    {
        // A timer of 0 ms fires once an event loop runs, and here that is the box's own loop;
        // hence WhenOpen has to come before the blocking call. The lambda holds a copy of
        // `answer`, because the caller's argument is gone by then.
        QTimer::singleShot(0, [this, answer] {
            auto *box = static_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            // A failed assertion leaves this lambda, not the test, and `answer` is then not run.
            ASSERT_NE(box, nullptr);
            // Noted before `answer` runs, since answering ends the box and gives the owner back
            // its input.
            seenWidth = box->width();
            seenHeight = box->height();
            ownerEnabledWhileOpen = host->isEnabled();
            answer(*box);
        });
    }
    void ClickButton(kit::Button *b) { Click(b, {5, 5}); }
    int seenWidth = 0, seenHeight = 0;
    // Starts as true, so the check for false can pass only if the callback ran and found the owner
    // disabled.
    bool ownerEnabledWhileOpen = true;
};

TEST_F(MessageBoxTest, OkBoxIsAtLeast260WideAndDisablesOnlyItsOwner)
{
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.OkOrYes()); });
    // OK and Yes are one button, so an OK box answers Yes.
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Saved."), kit::kMessageOk),
              MessageAnswer {MessageButton::Yes});
    // A text this short needs less than the minimum width, so the box is exactly 260 wide.
    EXPECT_EQ(seenWidth, 260);
    EXPECT_EQ(seenHeight % 2, 1) << "the final height is odd";
    EXPECT_FALSE(ownerEnabledWhileOpen);
    EXPECT_TRUE(host->isEnabled());
    EXPECT_EQ(sounds.front(), 0);
    EXPECT_EQ(kit::CurrentMessageBox(), nullptr);
}

// The owner goes away while its question waits: the box answers and touches nothing of it.
TEST_F(MessageBoxTest, AnOwnerDeletedWhileTheBoxWaitsIsLeftAlone)
{
    // The test deletes this child itself. A QWidget takes itself off its parent's list when it
    // dies, so host does not delete it again.
    auto *owner = new QWidget(host.get());
    WhenOpen([this, owner](kit::MessageBoxWindow &box) {
        // WhenOpen has read only host's state by now, so nothing in the test touches the dead
        // owner. The box still has to close and return its answer without re-enabling it.
        delete owner;
        ClickButton(box.OkOrYes());
    });
    EXPECT_EQ(kit::MyMessageBox(owner, QStringLiteral("Saved."), kit::kMessageOk), MessageAnswer {MessageButton::Yes});
    EXPECT_EQ(kit::CurrentMessageBox(), nullptr);
    EXPECT_TRUE(host->isEnabled());
}

TEST_F(MessageBoxTest, WidthFollowsTheWidestLine)
{
    // The wide text goes on the second line, so a box that measured only the first line would stay
    // at 260.
    const QString wide(120, u'W');
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.OkOrYes()); });
    kit::MyMessageBox(host.get(), QStringLiteral("short\n") + wide, kit::kMessageOk);
    EXPECT_GT(seenWidth, 260);
    // Copied because the next box overwrites seenHeight.
    int twoLineHeight = seenHeight;
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.OkOrYes()); });
    kit::MyMessageBox(host.get(), QStringLiteral("one"), kit::kMessageOk);
    EXPECT_GT(twoLineHeight, seenHeight);
}

TEST_F(MessageBoxTest, YesNoAndTheCloseBox)
{
    // One WhenOpen answers one box, so each of the three questions queues its own.
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.No()); });
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Delete?"), kit::kMessageYesNo),
              MessageAnswer {MessageButton::No});
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.OkOrYes()); });
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Delete?"), kit::kMessageYesNo),
              MessageAnswer {MessageButton::Yes});
    WhenOpen([this](kit::MessageBoxWindow &box) {
        // The close box is reached through the box window, at the centre of CloseRect. Press and
        // release must hit the same point to make a click.
        const QPoint close = box.Caption()->CloseRect().center();
        Press(&box, close);
        Release(&box, close);
    });
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Delete?"), kit::kMessageYesNo),
              MessageAnswer {MessageButton::Closed});
}

TEST_F(MessageBoxTest, DoNotShowAgainIsRememberedInItsSlot)
{
    WhenOpen([this](kit::MessageBoxWindow &box) {
        ASSERT_NE(box.Check(), nullptr);
        // Ticked before the button is clicked, because the button ends the box and the answer
        // carries the tick along.
        Click(box.Check(), {5, 5});
        ClickButton(box.OkOrYes());
    });
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Careful."), kit::kMessageOkDontShow, 30),
              (MessageAnswer {MessageButton::Yes, true}));
    EXPECT_EQ(options[30], 1);
    // Drops the first box's sounds, so the check below covers only the call that shows nothing.
    sounds.clear();
    // No answer is queued here: the 1 stored in slot 30 must keep the box from opening. If it did
    // open, the call would wait with nothing to answer it.
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Careful."), kit::kMessageOkDontShow, 30),
              MessageAnswer {MessageButton::NotShown});
    EXPECT_TRUE(sounds.empty());

    // Unticked: nothing stored.
    WhenOpen([this](kit::MessageBoxWindow &box) { ClickButton(box.No()); });
    EXPECT_EQ(kit::MyMessageBox(host.get(), QStringLiteral("Sure?"), kit::kMessageYesNoDontShow, 31),
              MessageAnswer {MessageButton::No});
    // An unwritten slot reads as 0 too, so this holds whether nothing or a 0 was stored.
    EXPECT_EQ(options[31], 0);
}

TEST_F(MessageBoxTest, CustomCheckIsToldAndStoresNothing)
{
    WhenOpen([this](kit::MessageBoxWindow &box) {
        Click(box.Check(), {5, 5});
        ClickButton(box.OkOrYes());
    });
    // This call takes a caption for the tick and no slot, so the tick comes back only as the
    // second member of the answer.
    EXPECT_EQ(kit::MyMessageBoxWithCheck(host.get(), QStringLiteral("Delete this word file?"),
                                         QStringLiteral("Also delete the words")),
              (MessageAnswer {MessageButton::Yes, true}));
    // Slots created by a lookup hold 0 and are accepted; only another value would count as stored.
    EXPECT_TRUE(options.empty() || std::all_of(options.begin(), options.end(), [](auto &o) { return o.second == 0; }));
    // The right end of the warning is its start at 89 plus the line's width. Measuring with the
    // kit's own font keeps the figure right where the font is substituted.
    const int warningEnd =
        89 + QFontMetrics(kit::KitFont(kit::kArial, 12))
                 .horizontalAdvance(QStringLiteral("WARNING: This will also delete these words from all other Lists!"));
    EXPECT_GT(seenWidth, warningEnd) << "the warning line fits in the box";
}

TEST_F(MessageBoxTest, OtherWindowsStayUsableWhileABoxWaits)
{
    // A window without a parent, unrelated to host. The box disables its owner, yet a click on
    // this window during the modal loop must still arrive.
    QWidget other;
    other.setGeometry(700, 100, 200, 100);
    other.show();
    int otherClicks = 0;
    auto *button = new kit::Button(&other, 10, 10, QStringLiteral("Other"), 12, {}, [&] { ++otherClicks; });
    WhenOpen([&, this](kit::MessageBoxWindow &box) {
        Click(button, {5, 5});
        ClickButton(box.OkOrYes());
    });
    kit::MyMessageBox(host.get(), QStringLiteral("Wait."), kit::kMessageOk);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(MessageBoxTest, ProgressBarEmptyAtZeroAndFullAtTotal)
{
    kit::ProgressDialogue progress(host.get(), QStringLiteral("Importing words..."), 7);
    const QRect bar = kit::ProgressDialogue::BarRect();
    // Sample points 4 px in from either end of the bar and 10 px below its top, so they lie inside
    // it and not on its edge.
    const QPoint start = bar.topLeft() + QPoint(4, 10);
    const QPoint end = bar.topRight() + QPoint(-4, 10);
    progress.SetProgress(0);
    EXPECT_EQ(progress.Percent(), 0);
    EXPECT_EQ(PixelAt(&progress, start), QColor(Qt::white));
    progress.SetProgress(3);
    // 3 of 7 is 42.86 percent; the fraction is dropped, not rounded.
    EXPECT_EQ(progress.Percent(), 42);
    progress.SetProgress(7);
    EXPECT_EQ(progress.Percent(), 100);
    EXPECT_EQ(PixelAt(&progress, end), QColor(192, 192, 192));
    // Centred in an owner of 600 by 400: (600 - 290) / 2 = 155 and (400 - 125) / 2 = 137 in whole
    // pixels.
    EXPECT_EQ(progress.pos(), QPoint((600 - 290) / 2, (400 - 125) / 2));
}

TEST_F(MessageBoxTest, TextLinesHaveRoomAndTheIconShowsTheRulingAroundIt)
{
    // Built directly and grabbed instead of being run as a modal call, so no answer has to be
    // queued.
    kit::MessageBoxWindow box(host.get(), QStringLiteral("Lines\nLines\nLines"), kit::kMessageYesNo, QString());
    const QImage shot = box.grab().toImage();
    std::vector<int> tops;  // the first row of each line's ink
    bool inLine = false;
    // Looks at rows 30 to 99 in columns 70 to 149. A row has ink if one pixel is darker than grey
    // 160, and a line begins where an inked row follows one without ink.
    for (int y = 30; y < 100; ++y) {
        bool ink = false;
        for (int x = 70; x < 150 && !ink; ++x) ink = qGray(shot.pixel(x, y)) < 160;
        if (ink && !inLine) tops.push_back(y);
        inLine = ink;
    }
    // Must stop the test on failure, because three entries are indexed below.
    ASSERT_EQ(tops.size(), 3u);
    // The three lines hold the same word, so their ink starts equally deep in each line and the
    // differences are the true line step.
    EXPECT_GE(tops[1] - tops[0], 14);
    EXPECT_EQ(tops[2] - tops[1], tops[1] - tops[0]);
    EXPECT_EQ(shot.pixelColor(20, 34), QColor(220, 220, 220)) << "a ruled row at the icon's corner";
}

TEST_F(MessageBoxTest, ProgressCaptionHoversAndDragsTheDialogueNotItsOwner)
{
    kit::ProgressDialogue progress(host.get(), QStringLiteral("Importing words..."), 7);
    kit::CaptionBar *bar = progress.Caption();
    Move(&progress, bar->CloseRect().center());
    EXPECT_EQ(bar->CloseState(), kit::PressState::Hovered);
    Move(&progress, {100, 10});
    EXPECT_EQ(bar->CaptionState(), kit::PressState::Hovered);

    // The drag from (100, 10) to (130, 30) must show up as (30, 20) in the dialogue's position and
    // not at all in the host's.
    const QPoint hostAt = host->pos(), start = progress.pos();
    Press(&progress, {100, 10});
    EXPECT_TRUE(bar->Moving());
    Move(&progress, {130, 30});
    Release(&progress, {130, 30});
    EXPECT_EQ(progress.pos(), start + QPoint(30, 20));
    EXPECT_EQ(host->pos(), hostAt);
    EXPECT_FALSE(bar->Moving());
    // It stays whole inside its owner.
    Press(&progress, {100, 10});
    // Far to the right and far above: x is held at the host's width less the dialogue's, y at 0,
    // which is the top right corner.
    Move(&progress, {100 + 2000, 10 - 2000});
    Release(&progress, {100, 10});
    EXPECT_EQ(progress.pos(), QPoint(host->width() - progress.width(), 0));
    // Its close box does not end the import.
    Click(&progress, bar->CloseRect().center());
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(MessageBoxTest, InstructionsPanelKeepsThePreviousTextForAnAbsentTopic)
{
    testsupport::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "instr.dat").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Topic t keeps its title under t * 100 and its body under t * 100 + 1. So 100 and 101 are
    // topic 1, and 200 is the title of topic 2, which has no 201.
    file.write(kit::InstructionTexts::ToBytes({{100, QStringLiteral("Welcome")},
                                               {101, QStringLiteral("Pick a file.")},
                                               {200, QStringLiteral("Word files")}}));
    // Closed first, so that buffered bytes are in the file when it is loaded.
    file.close();
    kit::LoadInstructions(path);
    kit::InstructionsPanel panel(host.get(), 10, 10, 200, 120);
    panel.ShowTopic(1);
    EXPECT_EQ(panel.Title(), QStringLiteral("Welcome"));
    panel.ShowTopic(99);
    // The topic number moves on even when there is no text for it, so number and shown text can
    // differ.
    EXPECT_EQ(panel.CurrentTopic(), 99);
    EXPECT_EQ(panel.Title(), QStringLiteral("Welcome"));
    EXPECT_EQ(panel.Body(), QStringLiteral("Pick a file."));
    panel.ShowTopic(2);  // a title without a body keeps the old body
    EXPECT_EQ(panel.Title(), QStringLiteral("Word files"));
    EXPECT_EQ(panel.Body(), QStringLiteral("Pick a file."));
    panel.SetActive(0);
    panel.ShowTopic(1);
    EXPECT_EQ(panel.CurrentTopic(), 2) << "an inactive panel ignores topics";
    // The loaded texts are not tied to this panel, so they are replaced to keep this test's topics
    // out of later tests.
    kit::LoadInstructions(QString());
}

}  // namespace
