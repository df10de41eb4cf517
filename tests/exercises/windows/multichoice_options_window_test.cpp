// The options window: every control edits the exercise's record at once; " Done " has the running
// exercise take the changes over, the close box leaves them unapplied until the exercise closes.
#include "store.h"
#include "store_calls.h"
#include "exercise_window_fixture.h"

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "multichoice_options.h"
#include "multichoice_options_window.h"
#include "multichoice_window.h"
#include "scroll_box.h"
#include "text_displays.h"

using namespace exercises;

// Each test starts with a multichoice exercise running on a five-word list and its options window
// opened through the exercise's own button. Clicks on the controls change the program's record
// immediately, while the running engine and the list's header keep their old values until the Done
// button hands the changes over. The tests therefore compare three places: the live record, the
// engine, and what the store holds. The exercise must be started before the options window can be
// opened, and closing the exercise takes the options window with it.
class OptionsWindowTest : public ExerciseWindowTest {
protected:
    void SetUp() override
    {
        ExerciseWindowTest::SetUp();
        const auto [other, n] = CreateList(CurrentStore(), u"Other", 0, 0, 0);
        // These five words lie outside the exercised list, so the store also has words that do not
        // belong to it.
        for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus", u"Igel"}) AddWordWith(other, w, u"thing");
        const auto [m, count] = CreateList(CurrentStore(), u"Mine", 0, 0, 0);
        mine = m;
        for (const auto *w : {u"Haus", u"Tisch", u"Stuhl", u"Bett", u"Lampe"}) AddWordWith(mine, w, u"furniture");
        SetWindowSize(CurrentStore(), mine, 5);
        // The starting values that the tests count from: a delay of 100, two choices from the
        // current list, recording and training mode on, autoprogress and Exercise Alone off. They
        // are stored before the exercise starts so that it opens with them.
        WriteMultichoiceOptions(CurrentStore(), MultichoiceKind::MCE, {0, 1, 100, 2, 1, 0});
        StartMultichoice(CurrentStore(), MultichoiceKind::MCE, mine, false, true);
        exercise = MultichoiceWindow::Current(MultichoiceKind::MCE);
        ASSERT_NE(exercise, nullptr);
        Click(exercise->OptionsButton(), QPoint(10, 10));
        window = OpenOptionsWindow();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // Tests may end with the exercise open or already closed, hence the null check. The
        // pending deletes are run before the base fixture takes down what the windows use.
        if (auto *w = MultichoiceWindow::Current(MultichoiceKind::MCE)) w->CloseQuietly();
        FlushDeletes();
        ExerciseWindowTest::TearDown();
    }

    // Returns a reference to the live record, not a copy from the store, so a read straight after
    // a click sees the edit.
    MultichoiceOptions &Record() { return ProgramOptions(MultichoiceKind::MCE); }
    void Arrow(kit::ScrollBox *box, bool up) { Click(box, (up ? box->UpRect() : box->DownRect()).center()); }

    std::int32_t mine = -1;
    MultichoiceWindow *exercise = nullptr;
    MultichoiceOptionsWindow *window = nullptr;
};

TEST_F(OptionsWindowTest, EveryControlEditsTheRecordAtOnce)
{
    EXPECT_EQ(window->objectName(), "MCOW");
    EXPECT_EQ(window->size(), QSize(320, 411));
    EXPECT_EQ(window->windowTitle(), "Multichoice (English) Options");
    // Only one window at a time.
    Click(exercise->OptionsButton(), QPoint(10, 10));
    // A second press of the button must yield the same window object, not a new one.
    EXPECT_EQ(OpenOptionsWindow(), window);

    // The sentence acts as the autoprogress box's caption.
    EXPECT_FALSE(window->AutoprogressBox()->IsChecked());
    Click(window->AutoprogressText(), QPoint(60, 4));
    EXPECT_TRUE(window->AutoprogressBox()->IsChecked());
    EXPECT_EQ(Record().bolAutoprogress, 1);
    Click(window->AutoprogressBox(), QPoint(6, 6));
    EXPECT_EQ(Record().bolAutoprogress, 0);

    // The delay: steps of 100, never below 0, no upper limit.
    Arrow(window->DelayBox(), false);
    // The first press takes the delay from 100 to 0; the second has nothing left to subtract and
    // must not go negative.
    EXPECT_EQ(Record().intAutoprogressDelay, 0);
    Arrow(window->DelayBox(), false);
    EXPECT_EQ(Record().intAutoprogressDelay, 0);
    for (int i = 0; i < 3; ++i) Arrow(window->DelayBox(), true);
    EXPECT_EQ(Record().intAutoprogressDelay, 300);

    // The English-shown exercise plays no recording: its box cannot be toggled.
    EXPECT_FALSE(window->PlayRecordingBox()->IsEnabled());
    Click(window->PlayRecordingBox(), QPoint(6, 6));
    // The value stays at the 1 written in SetUp, which shows that the disabled box ignored the
    // click.
    EXPECT_EQ(Record().bolPlayRecording, 1);

    // The choices count stays within 0 and 4.
    for (int i = 0; i < 4; ++i) Arrow(window->ChoicesBox(), true);
    // Starting from 2, two presses reach 4 and the other two are held there. The six presses down
    // that follow reach 0 after four.
    EXPECT_EQ(Record().intChoicesFromCurrentList, 4);
    for (int i = 0; i < 6; ++i) Arrow(window->ChoicesBox(), false);
    EXPECT_EQ(Record().intChoicesFromCurrentList, 0);
    // Leaves the count at 1, a value that differs from both limits, so the next steps can tell a
    // kept number from a reset one.
    Arrow(window->ChoicesBox(), true);

    // Exercise Alone greys the choices sentence and count; unticking brings the number back.
    Click(window->ExerciseAloneBox(), QPoint(6, 6));
    EXPECT_EQ(Record().bolExerciseAlone, 1);
    EXPECT_FALSE(window->ChoicesEnabled());
    // The greyed box must ignore this press; had it counted, the record would hold 2.
    Arrow(window->ChoicesBox(), true);
    EXPECT_EQ(Record().intChoicesFromCurrentList, 1);
    Click(window->ExerciseAloneBox(), QPoint(6, 6));
    EXPECT_TRUE(window->ChoicesEnabled());
    EXPECT_EQ(Record().intChoicesFromCurrentList, 1);

    // The radio pair.
    EXPECT_TRUE(window->TrainingButton()->IsSelected());
    Click(window->TestButton(), QPoint(6, 6));
    // Selecting one button has to release the other, and both share the single field
    // bolTrainingMode: 0 for test, 1 for training.
    EXPECT_FALSE(window->TrainingButton()->IsSelected());
    EXPECT_TRUE(window->TestButton()->IsSelected());
    EXPECT_EQ(Record().bolTrainingMode, 0);
    Click(window->TrainingButton(), QPoint(6, 6));
    EXPECT_TRUE(window->TrainingButton()->IsSelected());
    EXPECT_FALSE(window->TestButton()->IsSelected());
    EXPECT_EQ(Record().bolTrainingMode, 1);
}

TEST_F(OptionsWindowTest, NoControlPaintsOverAFramesBorder)
{
    ExpectFrameBordersShow(window);
}

TEST_F(OptionsWindowTest, DoneAppliesTheChangesToTheRunningExercise)
{
    // Moves the window off its opening place, so the saved offset must come from where it really
    // stands. The offset is measured from the exercise window, not from the main window.
    window->move(window->pos() + QPoint(9, 4));
    const QPoint offset = window->pos() - exercise->pos();
    // Taken before Done, to show that applying the options keeps the current word and does not
    // move on to another.
    const std::int32_t question = exercise->Engine().Question().WordId;
    Click(window->TestButton(), QPoint(6, 6));
    Click(window->ExerciseAloneBox(), QPoint(6, 6));
    Click(window->DoneButton(), QPoint(10, 10));
    FlushDeletes();
    EXPECT_EQ(OpenOptionsWindow(), nullptr);
    EXPECT_EQ(GetOption(CurrentStore(), 18), offset.x());
    EXPECT_EQ(GetOption(CurrentStore(), 19), offset.y());
    EXPECT_FALSE(exercise->Engine().TrainingMode());
    // The record's own count is still 2 here; with Exercise Alone ticked the engine takes all four
    // choices from the current list.
    EXPECT_EQ(exercise->Engine().ChoiceFromCurrent(), 4);
    EXPECT_EQ(Header(mine).ExerciseAlone, 1);
    EXPECT_EQ(exercise->Engine().Question().WordId, question);
    // The word was counted once when the exercise opened and once more when Done set the question
    // up again.
    EXPECT_EQ(ReadWord(CurrentStore(), question).AskedCount[2], 2);  // set up afresh
    // Opened again, it comes back where it was left beside the exercise.
    Click(exercise->OptionsButton(), QPoint(10, 10));
    ASSERT_NE(OpenOptionsWindow(), nullptr);
    EXPECT_EQ(OpenOptionsWindow()->pos(), exercise->pos() + offset);
}

TEST_F(OptionsWindowTest, TheCloseBoxKeepsTheEditsUnappliedUntilTheExerciseCloses)
{
    Click(window->TestButton(), QPoint(6, 6));
    Click(window, window->Caption()->CloseRect().center());
    FlushDeletes();
    EXPECT_EQ(OpenOptionsWindow(), nullptr);
    // The click on the test button reached only the record, so the engine is still in training
    // mode after the window has gone.
    EXPECT_TRUE(exercise->Engine().TrainingMode());
    EXPECT_EQ(Header(mine).ExerciseAlone, 0);
    // Closing the exercise closes an open options window too, and writes the record.
    Click(exercise->OptionsButton(), QPoint(10, 10));
    ASSERT_NE(OpenOptionsWindow(), nullptr);
    Click(exercise->CloseButton(), QPoint(10, 10));
    FlushDeletes();
    EXPECT_EQ(OpenOptionsWindow(), nullptr);
    MultichoiceOptions saved {};
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::MCE, saved);
    EXPECT_EQ(saved.bolTrainingMode, 0);
}
