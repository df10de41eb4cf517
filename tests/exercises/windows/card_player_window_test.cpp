// The flash-card player window on the offscreen platform with the fake audio system: a timed run
// to its end, Stop and Start, manual stepping, Back, the resize grip, closing.
#include "store.h"
#include "store_calls.h"
#include "card_player_fixture.h"

#include "card_player_window.h"
#include "check_box.h"
#include "drop_down_box.h"
#include "label.h"
#include "options.h"
#include "picture_button.h"
#include "text_displays.h"
#include "words.h"
#include "recorder_control.h"
#include "vfs_file.h"

namespace {

// The rows of a display that hold text (blue) pixels: from the first to the last.
int InkHeight(QWidget *display)
{
    const QImage image = display->grab().toImage();
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
}

}  // namespace

TEST_F(CardPlayerWindowTest, WordAndMeaningAreDrawnLarge)
{
    AddCard(u"Hund", u"dog", false);
    SetWindowSize(CurrentStore(), list, 1);
    auto *w = Open(2, false);
    ASSERT_TRUE(w);
    for (int press = 0; press < 2; ++press) PressButton(w->StartButton());
    auto *word = static_cast<kit::UnicodeDisplay *>(w->Elements()[0]);
    auto *meaning = static_cast<kit::UnicodeDisplay *>(w->Elements()[1]);
    ASSERT_EQ(meaning->Text(), "dog");
    EXPECT_EQ(word->ComputeLayout().pixelSize, 56);
    EXPECT_EQ(word->ComputeLayout().positions.value(0).y(), -4);
    EXPECT_EQ(meaning->ComputeLayout().pixelSize, 30);
    EXPECT_EQ(meaning->ComputeLayout().positions.value(0).y(), 0);
    // "dog" from the top of d to the foot of g at 30 px, not at 22.
    EXPECT_GE(InkHeight(meaning), 25);
    EXPECT_GE(InkHeight(word), 39);  // the capital H at 56 px
    w->CloseFromButton();
}

TEST_F(CardPlayerWindowTest, AllAtOnceWithOneWordRunsToTheEndSound)
{
    const auto id = AddCard(u"Hund", u"dog", true);
    SetWindowSize(CurrentStore(), list, 1);
    auto *w = Open(2, true);
    ASSERT_TRUE(w);
    EXPECT_FALSE(mainEnabled);
    ASSERT_EQ(w->Elements().size(), 3u);
    EXPECT_EQ(w->InfoWord(), "Press Play ...");
    PressButton(w->StartButton());
    // Everything at once: the elements follow on pauses of 0 ms.
    EXPECT_EQ(static_cast<kit::UnicodeDisplay *>(w->Elements()[0])->Text(), "Hund");
    ASSERT_TRUE(WaitUntil([&] { return w->Player().Element() == 2; }));
    EXPECT_EQ(static_cast<kit::UnicodeDisplay *>(w->Elements()[1])->Text(), "dog");
    EXPECT_TRUE(static_cast<sound::RecorderControl *>(w->Elements()[2])->SoundBytes() > 0);
    EXPECT_FALSE(w->AutoprogressBox()->IsEnabled());
    EXPECT_EQ(w->DelayLabel(2)->Text(), "and a delay of 0.0 secs between Words.");
    ASSERT_TRUE(WaitUntil([&] { return !w->Player().Running(); }));
    EXPECT_EQ(sounds, (std::vector<int> {1}));
    EXPECT_EQ(w->InfoWord(), "Finished");
    EXPECT_TRUE(w->AutoprogressBox()->IsEnabled());
    EXPECT_EQ(ReadWord(CurrentStore(), id).AskedCount[0], 1);
    w->CloseButton()->setFocus();
    w->CloseFromButton();
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(GetOption(CurrentStore(), 24), 2);
}

TEST_F(CardPlayerWindowTest, StopPausesAndManualStepsFollow)
{
    AddCard(u"Hund", u"dog", false);
    AddCard(u"Katze", u"cat", false);
    SetWindowSize(CurrentStore(), list, 2);
    auto *w = Open(0, true);  // Default: word, recording, meaning
    ASSERT_TRUE(w);
    PressButton(w->StartButton());
    EXPECT_EQ(w->Player().Element(), 0);
    PressButton(w->StopButton());
    EXPECT_FALSE(w->Player().Running());
    EXPECT_EQ(w->InfoWord(), "Paused at 1");
    EXPECT_TRUE(w->AutoprogressBox()->IsEnabled());
    // Autoprogress off: one element a press, the missing recording passed over.
    w->AutoprogressBox()->SetChecked(false);
    w->Player().SetAutoprogress(false);
    PressButton(w->StartButton());
    EXPECT_EQ(w->Player().Element(), 2);
    EXPECT_FALSE(static_cast<kit::UnicodeDisplay *>(w->Elements()[2])->Text().isEmpty());
    EXPECT_EQ(w->InfoWord(), "1");
    PressButton(w->BackButton());
    EXPECT_EQ(w->Player().Position(), 0);
    EXPECT_EQ(w->InfoWord(), "Press Play ...");
    EXPECT_TRUE(static_cast<kit::UnicodeDisplay *>(w->Elements()[0])->Text().isEmpty());
}

TEST_F(CardPlayerWindowTest, ResizeGripRefusesBelow381AndSnapsTo380)
{
    AddCard(u"Hund", u"dog", false);
    SetWindowSize(CurrentStore(), list, 1);
    auto *w = Open(0, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->width(), 380);
    EXPECT_TRUE(w->Resize(60, 0));
    EXPECT_EQ(w->width(), 440);
    EXPECT_TRUE(w->Resize(60, 1));
    EXPECT_EQ(w->width(), 440);
    EXPECT_EQ(w->Elements()[0]->width(), 440 - 83);
    EXPECT_EQ(w->ProfileBox()->width(), 440 - 279);
    EXPECT_FALSE(w->Resize(-60, 0));  // 380 is below 381
    EXPECT_TRUE(w->Resize(0, 2));
    EXPECT_EQ(w->width(), 380);
    w->CloseQuietly();
    EXPECT_EQ(GetOption(CurrentStore(), 42), 380);
}

TEST_F(CardPlayerWindowTest, EmptyLearningListOpensNothing)
{
    AddCard(u"Hund", u"dog", false);
    EXPECT_EQ(Open(0, true), nullptr);
    EXPECT_EQ(messages.size(), 1u);  // the learning list is passed
    EXPECT_TRUE(mainEnabled);
}

TEST_F(CardPlayerWindowTest, ProfileNewsFromTheEditorReachTheBox)
{
    AddCard(u"Hund", u"dog", false);
    SetWindowSize(CurrentStore(), list, 1);
    auto *w = Open(2, true);
    ASSERT_TRUE(w);
    CardProfile mine;
    mine.SetName(u"Mine");
    mine.ElementCount = 1;
    mine.ElementKinds[0] = ElementMeaning;
    SaveProfile(CurrentStore(), mine, -1);
    ProfileAdded(u"Mine");
    EXPECT_EQ(w->ProfileBox()->Count(), 4);
    // A profile before the current one goes: the current one keeps its name under its new index.
    DeleteProfile(CurrentStore(), 1);
    ProfileDeleted(1);
    EXPECT_EQ(w->ProfileIndex(), 1);
    EXPECT_EQ(w->ProfileBox()->GetSelectedText(), "All at once");
    // The current one goes: back to "Default", laid out anew.
    DeleteProfile(CurrentStore(), 1);
    ProfileDeleted(1);
    EXPECT_EQ(w->ProfileIndex(), 0);
    EXPECT_EQ(w->ProfileBox()->GetSelectedText(), "Default");
    EXPECT_EQ(w->Elements().size(), 3u);
    // Saving the current profile lays it out again.
    CardProfile changed = LoadAllProfiles(CurrentStore())[0];
    changed.ElementCount = 1;
    SaveProfile(CurrentStore(), changed, 0);
    ProfileSaved(changed);
    EXPECT_EQ(w->Elements().size(), 1u);
}
