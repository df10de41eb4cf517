// The connect exercise's window driven by synthetic drags: a whole run alone and in the chain.
#include "exercise_window_fixture.h"
#include "store.h"

#include "button.h"
#include "connect_choice_area.h"
#include "connect_window.h"
#include "data_root.h"
#include "frame_window.h"
#include "painted_panel.h"
#include "panel_text.h"
#include "play_sound.h"
#include "vfs_file.h"
#include "wave_fixtures.h"

#include <QPointer>

using namespace exercises;

namespace {

class ConnectWindowTest : public ExerciseWindowTest {
protected:
    ConnectWindow *Open(std::int32_t list, bool standalone)
    {
        StartConnect(CurrentStore(), list, false, standalone);
        ConnectWindow *w = ConnectWindow::Current();
        EXPECT_NE(w, nullptr);
        return w;
    }
    ConnectChoiceArea *Area() const { return ConnectWindow::Current()->ChoiceArea(); }
    const ConnectEngine &Engine() const { return ConnectWindow::Current()->Engine(); }
    QPoint At(int item) const { return Area()->HitRect(item).center(); }

    // Presses on one item, wanders outside the area, and lets go over another.
    void Drag(int from, int to)
    {
        Press(Area(), At(from));
        Move(Area(), QPoint(250, 400), Qt::LeftButton);
        Move(Area(), QPoint(-40, 90), Qt::LeftButton);
        const QPoint end = to == 0 ? QPoint(250, 190) : At(to);
        Move(Area(), end, Qt::LeftButton);
        Release(Area(), end);
    }
    // The right row for a left row, and one that is wrong.
    int Partner(int row) const { return RightItem(Engine().PartnerRow(row)); }
    int Wrong(int row) const { return RightItem((Engine().PartnerRow(row) + 1) % Engine().GroupSize()); }

    static bool HasColour(const QImage &image, const QColor &colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
};

TEST_F(ConnectWindowTest, AWholeRunByDragging)
{
    const auto [list, words] = MakeList(8, 8);  // groups of 5 and 3
    ConnectWindow *w = Open(list, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("Connect Exercise"));
    EXPECT_EQ(w->size(), QSize(580, 431));
    EXPECT_EQ(Area()->objectName(), QStringLiteral("CE_Select"));
    EXPECT_EQ(Area()->parentWidget()->geometry(), QRect(30, 50, 520, 220));
    EXPECT_EQ(w->InfoPanel()->objectName(), QStringLiteral("CE_Info"));
    EXPECT_FALSE(w->NextGroupButton()->IsEnabled());
    EXPECT_EQ(w->NextExerciseButton(), nullptr);
    EXPECT_FALSE(mainEnabled);

    // Hovering a word colours it; during a drag that leaves the area and comes back, the line
    // snaps to the target's bullet.
    Move(Area(), At(LeftItem(0)));
    EXPECT_EQ(Area()->Hovered(), LeftItem(0));
    Press(Area(), At(LeftItem(0)));
    Move(Area(), QPoint(600, 300), Qt::LeftButton);
    Move(Area(), At(Wrong(0)), Qt::LeftButton);
    EXPECT_EQ(Area()->DragStart(), LeftItem(0));
    EXPECT_EQ(Area()->DropTarget(), Wrong(0));
    const QPoint middle = (ConnectChoiceArea::StartPoint(LeftItem(0)) + ConnectChoiceArea::StartPoint(Wrong(0))) / 2;
    EXPECT_EQ(Area()->grab().toImage().pixelColor(middle), kit::FromColorRef(0xC00000));
    Release(Area(), At(Wrong(0)));
    EXPECT_EQ(Area()->DragStart(), 0);
    EXPECT_EQ(sounds, (std::vector<int> {0}));
    const std::int32_t wrongWord = Engine().LeftWord(0);
    EXPECT_EQ(ReadWord(CurrentStore(), wrongWord).AskedCount[4], 1);

    // Let go outside any item, or over the same column: nothing happens.
    Drag(LeftItem(1), 0);
    Drag(LeftItem(1), LeftItem(2));
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(Engine().AttemptedWords(), 1);

    // A right-button press on a German word plays it; on a meaning nothing.
    for (const auto id : words)
        sound::SaveSoundFile(sound::SoundFilePath(DataRoot(CurrentStore()), id, false), testfix::Ramp(441));
    Press(Area(), At(RightItem(0)), Qt::RightButton);
    EXPECT_FALSE(sound::BackgroundSoundBusy());
    Press(Area(), At(LeftItem(2)), Qt::RightButton);
    sound::WaitForBackgroundSound();
    EXPECT_EQ(audio.blockingPlays().size(), 1u);

    // The rest of the first group, half of them dragged from the meaning.
    for (int row = 0; row < 5; ++row) {
        if (row % 2)
            Drag(Partner(row), LeftItem(row));
        else
            Drag(LeftItem(row), Partner(row));
    }
    EXPECT_EQ(sounds, (std::vector<int> {0, 7, 7, 7, 7, 1}));
    // The joined pairs are drawn with light lines; the finished group offers the next one.
    EXPECT_EQ(Area()->grab().toImage().pixelColor(
                  middle.x(),
                  (ConnectChoiceArea::StartPoint(LeftItem(0)).y() + ConnectChoiceArea::StartPoint(Partner(0)).y()) / 2),
              kit::FromColorRef(0xF0F0F0));
    EXPECT_TRUE(w->NextGroupButton()->IsEnabled());
    EXPECT_NE(w->NextGroupButton()->BlinkPhase(), 0);
    Click(w->NextGroupButton(), QPoint(10, 10));
    EXPECT_EQ(Engine().CurrentGroup(), 1);
    EXPECT_FALSE(w->NextGroupButton()->IsEnabled());
    EXPECT_EQ(w->NextGroupButton()->BlinkPhase(), 0);

    for (int row = 0; row < Engine().GroupSize(); ++row) Drag(LeftItem(row), Partner(row));
    EXPECT_TRUE(Engine().AllGroupsDone());
    EXPECT_EQ(Engine().CorrectCount(), 7);
    EXPECT_EQ(Engine().AttemptedWords(), 8);
    EXPECT_FALSE(w->NextGroupButton()->IsEnabled());
    EXPECT_TRUE(HasColour(w->InfoPanel()->grab().toImage(), kit::FromColorRef(0x3232FF)));  // "Finished"
    for (const auto id : words) EXPECT_EQ(ReadWord(CurrentStore(), id).WindowProgress, 1);

    w->move(mainWindow->pos() + QPoint(15, 25));
    Click(w->CloseButton(), QPoint(10, 10));
    EXPECT_EQ(GetOption(CurrentStore(), 2), 15);
    EXPECT_EQ(GetOption(CurrentStore(), 3), 25);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "enable", "refresh"}));
    FlushDeletes();
    EXPECT_EQ(ConnectWindow::Current(), nullptr);
}

TEST_F(ConnectWindowTest, InTheChainNextExerciseBlinksAtTheEndAndHandsOn)
{
    const auto [list, words] = MakeList(3, 3);
    ConnectWindow *w = Open(list, false);
    ASSERT_TRUE(w);
    ASSERT_NE(w->NextExerciseButton(), nullptr);
    EXPECT_EQ(w->NextExerciseButton()->BlinkPhase(), 0);
    for (int row = 0; row < 3; ++row) Drag(LeftItem(row), Partner(row));
    EXPECT_NE(w->NextExerciseButton()->BlinkPhase(), 0);
    Click(w->NextExerciseButton(), QPoint(10, 10));
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "enable", "next"}));
    FlushDeletes();

    // Closing a chain's step ends the chain first.
    calls.clear();
    w = Open(list, false);
    ASSERT_TRUE(w);
    Click(w->CloseButton(), QPoint(10, 10));
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "end", "enable"}));
}

TEST_F(ConnectWindowTest, NothingToConnectOpensNoWindow)
{
    const auto [list, words] = MakeList(2, 2);
    for (const auto id : words) SetExerciseDone(CurrentStore(), id, DoneConnect, 1);
    StartConnect(CurrentStore(), list, true, true);
    EXPECT_EQ(ConnectWindow::Current(), nullptr);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(messages, (std::vector<std::string> {WindowAnsweredMessage}));
}

}  // namespace
