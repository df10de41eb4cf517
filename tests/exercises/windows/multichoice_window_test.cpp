// The multiple-choice windows driven by synthetic mouse events: a full run of each exercise, the
// popup of a shortened row, autoprogress, "Show Answer", "Next", completion in a chain, closing.
#include "store.h"
#include "store_calls.h"
#include "exercise_window_fixture.h"

#include "button.h"
#include "caption_bar.h"
#include "choice_area.h"
#include "data_root.h"
#include "multichoice_options.h"
#include "multichoice_window.h"
#include "painted_panel.h"
#include "text_displays.h"
#include "recorder_control.h"
#include "recorder_options.h"
#include "speaker_button.h"
#include "play_sound.h"
#include "vfs_file.h"

#include <QPointer>

using namespace exercises;

namespace {

// Row points are worked out as Pitch * row + 12, so the synthetic clicks follow the widget's own
// row spacing.
constexpr int Pitch = ChoiceArea::RowPitch;

}  // namespace

// Each test opens one window on the three-word list "Mine", sends it hover, press and release
// events, and reads the outcome from the window's engine. The base fixture's logs are the other
// evidence: calls holds what the window told the main window, sounds the answer sounds, audio the
// playbacks. SetUp has to store words, recordings and options before Open, and TearDown closes
// what a test left open before the base fixture goes.
class MultichoiceWindowTest : public ExerciseWindowTest {
protected:
    void SetUp() override
    {
        ExerciseWindowTest::SetUp();
        // A fixed seed makes the drawn choices repeatable; the tests still ask the engine where
        // the right row is.
        SeedRandom(11);
        // "Mine" has three words but a question shows five rows, so this second list supplies
        // further words to choose from.
        const auto [other, n] = CreateList(CurrentStore(), u"Other", 0, 0, 0);
        for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus", u"Igel"}) AddWordWith(other, w, u"thing");
        const auto [m, count] = CreateList(CurrentStore(), u"Mine", 0, 0, 0);
        mine = m;
        // The order matters: words[1] is the long word that the popup test looks for.
        words.push_back(AddWordWith(mine, u"Haus", u"house", 1, true));
        words.push_back(AddWordWith(mine, u"Donaudampfschifffahrtsgesellschaft", u"Danube steamship company", 1, true));
        words.push_back(AddWordWith(mine, u"Tisch", u"table", 1, true));
        SetWindowSize(CurrentStore(), mine, 3);
        // The listening test expects exactly these 4410 bytes in its recorder.
        for (auto id : words) sound::SaveSoundFile(RecordingPathIn(Root(), id, false), sound::SampleBytes(4410, 1));
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            WriteMultichoiceOptions(CurrentStore(), kind, {1, 1, 100, 0, 1, 0});
    }

    void TearDown() override
    {
        // Current gives null for a kind the test has already closed. FlushDeletes then lets the
        // deferred deletions happen while the base fixture still stands.
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            if (auto *w = MultichoiceWindow::Current(kind)) w->CloseQuietly();
        FlushDeletes();
        ExerciseWindowTest::TearDown();
    }

    // With standalone false the window opens as a link of an exercise chain, which changes its
    // buttons and the calls made at closing. The result is null if no window of that kind is open,
    // so callers assert it first.
    MultichoiceWindow *Open(MultichoiceKind kind, bool standalone = true)
    {
        StartMultichoice(CurrentStore(), kind, mine, false, standalone);
        return MultichoiceWindow::Current(kind);
    }

    // Hovers a row, then presses and releases the left button on it.
    void AnswerRow(MultichoiceWindow *w, int row)
    {
        ChoiceArea *area = w->Choices();
        // The same point serves for all three events: x 100 lies in the text, which starts at 33,
        // and y is 12 pixels below the row's top.
        Move(area, QPoint(100, Pitch * row + 12));
        Press(area, QPoint(100, Pitch * row + 12));
        Release(area, QPoint(100, Pitch * row + 12));
    }
    // Read afresh at each call, since the right position belongs to the current question and a
    // kept value would go stale after "Next".
    static int Right(const MultichoiceWindow *w) { return w->Engine().CorrectPosition(); }
    // Gives row 1 when the right answer is in row 0, and row 0 otherwise.
    static int Wrong(const MultichoiceWindow *w) { return Right(w) == 0 ? 1 : 0; }
    // The bullet cell's centre of a row.
    static QColor Bullet(ChoiceArea *area, int row)
    {
        return area->grab().toImage().pixelColor(13, 4 + Pitch * row + 12);
    }

    std::int32_t mine = -1;
    std::vector<std::int32_t> words;
};

// The run has four questions: the first word answered wrong, the second shown, the third right,
// and then the first word again.
TEST_F(MultichoiceWindowTest, EnglishShownRunsToTheEndAndClosesWithItsPositionSaved)
{
    MultichoiceWindow *w = Open(MultichoiceKind::MCE);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "MCE");
    EXPECT_EQ(w->size(), QSize(400, 537));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(w->NextExerciseButton(), nullptr);
    const auto &e = w->Engine();
    EXPECT_EQ(e.ScoreText(), "0 of 0 (-)");

    // Hover: the hovered row's bullet is the dark cell, the others the light one.
    ChoiceArea *area = w->Choices();
    // The wrong first answer is deliberate: it puts a repeat of this word at the end of the run.
    const int r = Wrong(w);
    Move(area, QPoint(100, Pitch * r + 12));
    EXPECT_EQ(area->HoveredRow(), r);
    // Wrong gives 0 or 1, so the compared row is 2 or 0 and differs from the hovered one.
    const QColor hovered = Bullet(area, r), other = Bullet(area, r == 0 ? 2 : 0);
    // Blue minus red measures how blue a cell is: between 151 and 254 for the hovered bullet,
    // under 40 for a light one.
    EXPECT_LT(hovered.blue() - hovered.red(), 255);
    EXPECT_GT(hovered.blue() - hovered.red(), 150);
    EXPECT_LT(other.blue() - other.red(), 40);
    Press(area, QPoint(100, Pitch * r + 12));
    EXPECT_TRUE(area->Pressed());
    Release(area, QPoint(100, Pitch * r + 12));
    EXPECT_EQ(e.State(), AnswerState::Wrong);
    EXPECT_EQ(sounds, std::vector<int> {0});

    // A wrong answer leaves the question open, so the right row can still settle it.
    AnswerRow(w, Right(w));
    EXPECT_EQ(e.State(), AnswerState::Correct);
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    EXPECT_TRUE(w->AutoprogressPending());
    // Settled rows: the right one in blue, the others grey.
    const QImage settled = area->grab().toImage();
    // Smoothed glyph edges blend with the background, so the darkest pixel of the row's text band
    // stands for its ink colour. A row without text would give white.
    const auto rowInk = [&settled](int row) {
        QColor darkest(255, 255, 255);
        for (int x = 33; x < 260; ++x)
            for (int y = Pitch * row + 4; y < Pitch * row + 28; ++y) {
                const QColor c = settled.pixelColor(x, y);
                if (c.lightness() < darkest.lightness()) darkest = c;
            }
        return darkest;
    };
    EXPECT_EQ(rowInk(Right(w)), QColor(0, 0, 220));
    EXPECT_EQ(rowInk(Wrong(w)), QColor(192, 192, 192));

    // Autoprogress moves on by itself.
    ASSERT_TRUE(WaitUntil([&] { return e.CurrentIndex() == 1; }));
    // The word counts as asked but not as right, because its first attempt was wrong.
    EXPECT_EQ(e.ScoreText(), "0 of 1 (0%)");

    // "Show Answer": rows are no longer answers; "Next" goes on.
    Click(w->ShowAnswerButton(), QPoint(10, 10));
    EXPECT_EQ(e.State(), AnswerState::AnswerShown);
    AnswerRow(w, Right(w));
    EXPECT_EQ(e.State(), AnswerState::AnswerShown);
    Click(w->NextButton(), QPoint(10, 10));
    EXPECT_EQ(e.CurrentIndex(), 2);

    // The repeat of the first word ends the run.
    AnswerRow(w, Right(w));
    // Index 3 is the fourth question, the repeat; showing the answer of the second word added
    // none.
    ASSERT_TRUE(WaitUntil([&] { return e.CurrentIndex() == 3; }));
    AnswerRow(w, Right(w));
    EXPECT_EQ(e.State(), AnswerState::Complete);
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    EXPECT_FALSE(w->ShowAnswerButton()->IsEnabled());
    // Wrong, shown, right, right: two of four questions count, hence 50%.
    EXPECT_EQ(e.ScoreText(), "2 of 4 (50%)");
    EXPECT_EQ(sounds.back(), 1);

    // Moving the window first makes the saved offset differ from the one it opened with.
    w->move(w->x() + 7, w->y() - 5);
    const QPoint offset = w->pos() - mainWindow->pos();
    // Dropping the calls made at opening leaves just those of closing to compare, in their order.
    calls.clear();
    Click(w->CloseButton(), QPoint(10, 10));
    EXPECT_EQ(calls, (std::vector<std::string> {"enable", "refresh"}));
    // The position is stored relative to the main window, x in slot 12 and y in slot 13.
    EXPECT_EQ(GetOption(CurrentStore(), 12), offset.x());
    EXPECT_EQ(GetOption(CurrentStore(), 13), offset.y());
    FlushDeletes();
    EXPECT_EQ(MultichoiceWindow::Current(MultichoiceKind::MCE), nullptr);
    // The options record went back to its file.
    MultichoiceOptions saved {};
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::MCE, saved);
    EXPECT_EQ(saved, ProgramOptions(MultichoiceKind::MCE));
}

TEST_F(MultichoiceWindowTest, AShortenedRowShowsItsWholeTextInAPopupThatAnswersIt)
{
    MultichoiceWindow *w = Open(MultichoiceKind::MCE);
    ASSERT_NE(w, nullptr);
    ChoiceArea *area = w->Choices();
    // Find the row of the long word (it is a member of the file and may be the question or a choice).
    int longRow = -1;
    // The choices are drawn by chance, so ApplyOptions redraws them until the long word turns up.
    // After 40 tries the assertion below fails instead of letting -1 be used as a row.
    for (int attempt = 0; attempt < 40 && longRow < 0; ++attempt) {
        for (int r = 0; r < 5; ++r)
            if (w->Engine().RowWord(r).WordId == words[1]) longRow = r;
        if (longRow < 0) w->ApplyOptions();  // new choices for the same word
    }
    ASSERT_GE(longRow, 0);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(area->Shortened(r), r == longRow) << r;
    Move(area, QPoint(100, Pitch * longRow + 12));
    ASSERT_NE(area->Popup(), nullptr);
    EXPECT_EQ(area->Popup()->objectName(), "MCE_PopupWindow");
    EXPECT_GE(area->Popup()->width(), 247);
    EXPECT_EQ(area->Popup()->height(), 30);
    // The popup lies over the row's text: it starts at x 33, two pixels above the row's top.
    EXPECT_EQ(area->Popup()->mapToGlobal(QPoint(0, 0)), area->mapToGlobal(QPoint(33, Pitch * longRow - 2)));
    // Moving to another row closes it.
    const int other = longRow == 0 ? 1 : 0;
    Move(area, QPoint(100, Pitch * other + 12));
    EXPECT_EQ(area->Popup(), nullptr);
    // Leaving the area: the poll clears the hover and closes the popup.
    Move(area, QPoint(100, Pitch * longRow + 12));
    ASSERT_NE(area->Popup(), nullptr);
    // No mouse event is sent here, just the cursor position changes, so the hover can end by the
    // poll alone.
    cursor = area->mapToGlobal(QPoint(-40, -40));
    ASSERT_TRUE(WaitUntil([&] { return area->HoveredRow() == -1; }));
    FlushDeletes();
    EXPECT_EQ(area->Popup(), nullptr);
    Move(area, QPoint(100, Pitch * longRow + 12));
    // The press destroys the popup, and a QPointer turns null then where a plain pointer would
    // dangle.
    QPointer<QWidget> popup = area->Popup();
    ASSERT_FALSE(popup.isNull());
    // A press is enough on the popup; a row in the area is answered at the release.
    Press(popup, QPoint(20, 10));
    FlushDeletes();
    EXPECT_TRUE(popup.isNull());
    // The long word may be the right answer or a wrong choice, so the expected state depends on
    // its row.
    EXPECT_EQ(w->Engine().State(), longRow == Right(w) ? AnswerState::Correct : AnswerState::Wrong);
}

TEST_F(MultichoiceWindowTest, GermanShownInAChainBlinksNextExerciseAndHandsOn)
{
    MultichoiceWindow *w = Open(MultichoiceKind::MCK, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(400, 539));
    ASSERT_NE(w->NextExerciseButton(), nullptr);
    ASSERT_NE(w->Speaker(), nullptr);
    // The first word's recording plays through the speaker button.
    EXPECT_EQ(w->Speaker()->wordId(), w->Engine().Question().WordId);
    EXPECT_FALSE(audio.startedPlaybacks().empty());
    EXPECT_EQ(w->QuestionDisplay()->Text(), QString::fromStdU16String(w->Engine().Question().WordText()));
    EXPECT_EQ(w->NextExerciseButton()->BlinkPhase(), 0);
    for (int i = 0; i < 3; ++i) {
        AnswerRow(w, Right(w));
        // The third right answer completes the run, so there is no further index to wait for.
        if (i < 2) {
            ASSERT_TRUE(WaitUntil([&] { return w->Engine().CurrentIndex() == i + 1; }));
        }
    }
    EXPECT_EQ(w->Engine().State(), AnswerState::Complete);
    EXPECT_NE(w->NextExerciseButton()->BlinkPhase(), 0);
    calls.clear();
    Click(w->NextExerciseButton(), QPoint(10, 10));
    // The main window is enabled before the chain moves on to its next exercise.
    EXPECT_EQ(calls, (std::vector<std::string> {"enable", "next"}));
    for (auto id : words) EXPECT_EQ(ReadWord(CurrentStore(), id).ExerciseDone[DoneMultichoiceGerman], 1);
    // The offset went to slots 14 and 15; one of them being non-zero is enough.
    EXPECT_EQ(GetOption(CurrentStore(), 14) != 0 || GetOption(CurrentStore(), 15) != 0, true);
}

TEST_F(MultichoiceWindowTest, ListeningLoadsAndPlaysEachRecordingAndClosingTheChainEndsIt)
{
    MultichoiceWindow *w = Open(MultichoiceKind::LIS, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(400, 515));
    ASSERT_NE(w->Recorder(), nullptr);
    EXPECT_EQ(w->Recorder()->SoundBytes(), 4410u);
    // Opening plays the first recording once, and going on to the second word brings the count to
    // two.
    EXPECT_EQ(audio.startedPlaybacks().size(), 1u);
    AnswerRow(w, Right(w));
    // Listening keeps "Next" usable during autoprogress, and going on by hand cancels it.
    EXPECT_TRUE(w->NextButton()->IsEnabled());
    Click(w->NextButton(), QPoint(10, 10));
    EXPECT_FALSE(w->AutoprogressPending());
    EXPECT_EQ(w->Engine().CurrentIndex(), 1);
    EXPECT_EQ(audio.startedPlaybacks().size(), 2u);
    calls.clear();
    Click(w->CloseButton(), QPoint(10, 10));
    // In a chain the Close button reports "end" first, which the caption's close box does not.
    EXPECT_EQ(calls, (std::vector<std::string> {"end", "enable"}));
}

TEST_F(MultichoiceWindowTest, TheCaptionCloseBoxClosesWithoutEndingTheChain)
{
    MultichoiceWindow *w = Open(MultichoiceKind::MCE, false);
    ASSERT_NE(w, nullptr);
    calls.clear();
    // The close box is an area of the window, not a widget, so the click goes to the window
    // itself.
    Click(w, w->Caption()->CloseRect().center());
    EXPECT_EQ(calls, std::vector<std::string> {"enable"});
    FlushDeletes();
    EXPECT_EQ(MultichoiceWindow::Current(MultichoiceKind::MCE), nullptr);
}

TEST_F(MultichoiceWindowTest, ARightClickOnAnEnglishShownRowPlaysThatWordWithoutAnswering)
{
    MultichoiceWindow *w = Open(MultichoiceKind::MCE);
    ASSERT_NE(w, nullptr);
    ChoiceArea *area = w->Choices();
    const int row = Right(w);
    Move(area, QPoint(100, Pitch * row + 12));
    Release(area, QPoint(100, Pitch * row + 12), Qt::RightButton);
    // The word plays in the background, so the count is steady just after this wait.
    sound::WaitForBackgroundSound();
    EXPECT_EQ(audio.blockingPlays().size(), 1u);
    EXPECT_EQ(w->Engine().State(), AnswerState::Unanswered);
    EXPECT_TRUE(sounds.empty());
}
