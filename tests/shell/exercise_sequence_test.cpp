// The exercise chain, run with stand-in exercises that record how they were started.
#include "store.h"
#include "store_calls.h"
#include "exercise_sequence.h"
#include "selection_rules.h"
#include "store_fixture.h"

namespace {

// One entry for each exercise start, holding the arguments the sequence passed.
struct Started {
    Exercise kind;
    std::int32_t list;
    bool excludeCompleted;
    bool standalone;
};

// Registers a starter for every step of the chain that opens no window and only notes its call in
// started, so the tests can drive the sequence one step at a time.
class SequenceTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        for (const Exercise kind : ChainSteps)
            table.Register(kind, [this, kind](std::int32_t list, bool exclude, bool alone) {
                started.push_back({kind, list, exclude, alone});
            });
    }

    // Declared before sequence, which is built from it. The starters are registered later, in
    // SetUp, so the sequence must look at this very table.
    ExerciseTable table;
    ExerciseSequence sequence {table};
    std::vector<Started> started;
};

TEST_F(SequenceTest, AFullRunStartsEachExerciseThenChecksCompletion)
{
    const auto [list, w] = MakeList(4, 2);
    MarkDoneInAll(w[0]);
    for (int i = 0; i < 5; ++i) {
        // The list is named only on the first call; -1 afterwards means to go on with the same
        // one.
        sequence.RunNextExercise(CurrentStore(), i == 0 ? list : -1);
        EXPECT_EQ(sequence.SequenceStep(), i);
    }
    ASSERT_EQ(started.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(started[i].kind, ChainSteps[i]);
        EXPECT_EQ(started[i].list, list);
        EXPECT_TRUE(started[i].excludeCompleted);
        EXPECT_FALSE(started[i].standalone);
    }
    EXPECT_FALSE(ReadWord(CurrentStore(), w[0]).IsCompleted());  // no check before the end
    // The sixth call finds no further step: it starts nothing, runs the completion check and sets
    // the step back to -1.
    sequence.RunNextExercise(CurrentStore(), -1);
    EXPECT_EQ(sequence.SequenceStep(), -1);
    EXPECT_EQ(started.size(), 5u);
    EXPECT_TRUE(ReadWord(CurrentStore(), w[0]).IsCompleted());
}

TEST_F(SequenceTest, AnEmptyLearningListPausesTheChainWhereItStood)
{
    const auto [list, w] = MakeList(2, 1);
    sequence.RunNextExercise(CurrentStore(), list);
    sequence.RunNextExercise(CurrentStore(), -1);
    sequence.RunNextExercise(CurrentStore(), -1);
    // The fourth call reaches Connect, which is step 3, since steps count from 0.
    sequence.RunNextExercise(CurrentStore(), -1);  // Connect runs, and graduates the last word
    GraduateWord(CurrentStore(), list, w[0]);
    GraduateWord(CurrentStore(), list, w[1]);
    ASSERT_TRUE(WindowIsEmpty(CurrentStore(), list));
    sequence.RunNextExercise(CurrentStore(), -1);
    // The call found nothing to practise, so the step stays at 3 and no fifth start is recorded.
    EXPECT_EQ(sequence.SequenceStep(), 3);
    EXPECT_EQ(started.size(), 4u);

    ResetWindow(CurrentStore(), list);
    // Naming the list again does not restart a paused chain: it goes on from 3 to 4. Only a step
    // of -1 makes a new start begin at 0.
    sequence.RunNextExercise(CurrentStore(), list);
    EXPECT_EQ(sequence.SequenceStep(), 4);
    EXPECT_EQ(started.back().kind, Exercise::Spelling);
}

TEST_F(SequenceTest, ClosingAnExerciseEndsTheChainOnce)
{
    const auto [list, w] = MakeList(3, 3);
    sequence.RunNextExercise(CurrentStore(), list);
    sequence.RunNextExercise(CurrentStore(), -1);
    sequence.RunNextExercise(CurrentStore(), -1);
    MarkDoneInAll(w[1]);
    // Ending the chain early still runs the completion check, so w[1], passed in all exercises,
    // graduates although spelling was never reached.
    sequence.EndExerciseSequence(CurrentStore());
    EXPECT_EQ(sequence.SequenceStep(), -1);
    EXPECT_TRUE(ReadWord(CurrentStore(), w[1]).IsCompleted());
    EXPECT_EQ(Header(list).CompletedCount, 1);
    // A new start begins at the first exercise again.
    sequence.RunNextExercise(CurrentStore(), list);
    EXPECT_EQ(started.back().kind, Exercise::MultichoiceGerman);
}

TEST(SelectionRules, AfterTheListIsRebuilt)
{
    struct Case {
        int selected, rows;
        SelectionOutcome expected;
    };
    // A selection of -1 or past the end becomes rows - 1, so 7 of 3 gives 2, and no rows at all
    // give -1. Both flags are true exactly when a row is selected.
    const Case cases[] = {
        {2, 5, {2, true, true}},      // still there
        {2, 2, {1, true, true}},      // the last row went: the row above takes over
        {0, 0, {-1, false, false}},   // the only word file went
        {-1, 4, {3, true, true}},     // nothing selected: the last row
        {-1, 0, {-1, false, false}},  // nothing to select
        {7, 3, {2, true, true}},      // far beyond the end
    };
    for (const Case &c : cases) {
        const SelectionOutcome o = SelectionAfterEnable(c.selected, c.rows);
        EXPECT_EQ(o.selected, c.expected.selected) << c.selected << "/" << c.rows;
        EXPECT_EQ(o.markRow, c.expected.markRow) << c.selected << "/" << c.rows;
        EXPECT_EQ(o.workButtons, c.expected.workButtons) << c.selected << "/" << c.rows;
    }
}

}  // namespace
