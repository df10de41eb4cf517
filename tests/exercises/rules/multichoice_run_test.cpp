// A run of questions: judging, repeats in training mode, "Show Answer", "Next", autoprogress, the
// score, applying changed options, and what each answer writes into the word record.
#include "multichoice_fixture.h"
#include "store.h"

#include "multichoice_options.h"
#include "study_history.h"

#include <algorithm>
#include <tuple>

using namespace exercises;

// Drives an engine through answered questions and compares its state, score, sounds and stored
// word records after the steps. Begin leaves a test at an unanswered first question; from there
// CheckAnswer judges a row, ShowAnswer gives the word up and NextWord moves on. Results are read
// back from the store, where a word's counters and its done flags sit in different slots. The five
// words under test are just enough to supply four incorrect choices without the other file.
class RunTest : public MultichoiceTest {
protected:
    void SetUp() override
    {
        MultichoiceTest::SetUp();
        MakeFile(5, u"Other");
        std::tie(list, words) = MakeFile(5, u"Mine");
    }

    // Writes the options before the engine starts, then sets up question 0. The start is checked
    // with EXPECT because ASSERT returns without a value and cannot be used in a function that
    // returns a reference.
    MultichoiceEngine &Begin(Kind kind, MultichoiceOptions o, bool standalone = true)
    {
        WriteOptions(kind, o);
        auto &e = Make(kind);
        EXPECT_TRUE(e.Start(list, false, standalone));
        e.SetUpQuestion(0);
        return e;
    }

    std::int32_t list = -1;
    std::vector<std::int32_t> words;
};

// The counter slot is one above the done slot: German uses 1 and 0, English 2 and 1, listening 3
// and 2. The sum over the other slots must stay 0, so a score written to a neighbour's slot fails.
TEST_F(RunTest, EachExerciseScoresInItsOwnSlots)
{
    const struct {
        Kind kind;
        int done, counter;
    } cases[] = {{Kind::MCK, 0, 1}, {Kind::MCE, 1, 2}, {Kind::LIS, 2, 3}};
    for (const auto &c : cases) {
        auto &e = Begin(c.kind, Plain());
        const std::int32_t id = e.Question().WordId;
        e.CheckAnswer(e.CorrectPosition());
        const WordRecord r = ReadWord(CurrentStore(), id);
        EXPECT_EQ(r.AskedCount[c.counter], 1);
        EXPECT_EQ(r.CorrectCount[c.counter], 1);
        EXPECT_EQ(r.ExerciseDone[c.done], 1);
        int others = 0;
        for (int s = 0; s < 20; ++s)
            others +=
                (s != c.counter ? r.AskedCount[s] + r.CorrectCount[s] : 0) + (s != c.done ? r.ExerciseDone[s] : 0);
        EXPECT_EQ(others, 0);
        // The next kind may draw the same word first, and scores left on it would spoil its
        // counts. The history is not touched by this and still holds three records afterwards.
        SetAllExerciseDone(CurrentStore(), id, 0);
        ResetWordScores(CurrentStore(), id);
    }
    // Each answer is one history record naming the exercise.
    const auto history = ReadStudyHistory(Root()).records;
    ASSERT_EQ(history.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(history[static_cast<std::size_t>(i)].exercise, cases[i].counter);
        EXPECT_EQ(history[static_cast<std::size_t>(i)].wordFile, list);
        EXPECT_TRUE(history[static_cast<std::size_t>(i)].right);
    }
}

TEST_F(RunTest, AFullRunInTestModeEndsCompleteWithTheChainButtonBlinking)
{
    auto &e = Begin(Kind::MCE, Plain(), false);
    EXPECT_EQ(e.ScoreText(), "0 of 0 (-)");
    EXPECT_EQ(e.State(), AnswerState::Unanswered);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.CurrentIndex(), i);
        EXPECT_EQ(e.NextEnabled(), i < 4);
        EXPECT_TRUE(e.ShowAnswerEnabled());
        // A wrong first attempt settles the score of a word, so the right answer after it turns
        // the state to Correct but leaves the total at "0 of 5". The sounds run 0 for wrong and 7
        // for right, with 1 in place of 7 at the last word.
        e.CheckAnswer(WrongRow());
        EXPECT_EQ(e.State(), AnswerState::Wrong);
        e.CheckAnswer(e.CorrectPosition());
        if (i < 4) {
            EXPECT_EQ(e.State(), AnswerState::Correct);
            EXPECT_TRUE(e.NextEnabled());
            EXPECT_TRUE(e.NextWord());
        }
    }
    EXPECT_EQ(e.State(), AnswerState::Complete);
    EXPECT_FALSE(e.NextEnabled());
    EXPECT_FALSE(e.ShowAnswerEnabled());
    EXPECT_TRUE(e.NextExerciseBlinking());
    EXPECT_EQ(e.QuestionOrder().size(), 5u);  // test mode appends nothing
    EXPECT_EQ(e.ScoreText(), "0 of 5 (0%)");
    EXPECT_EQ(sounds, (std::vector<int> {0, 7, 0, 7, 0, 7, 0, 7, 0, 1}));
    EXPECT_FALSE(e.NextWord());
    // Complete is final: clicks change nothing.
    e.CheckAnswer(WrongRow());
    EXPECT_EQ(sounds.size(), 10u);
    for (auto id : words) EXPECT_EQ(ReadWord(CurrentStore(), id).CorrectCount[2], 0);
}

TEST_F(RunTest, TrainingModeRepeatsAWordWrongAtTheFirstAttemptOnce)
{
    // The flags are set beforehand so that the wrong answer has something to clear in slots 0 to
    // 4.
    for (auto id : words) MarkDoneInAll(id);
    auto &e = Begin(Kind::MCK, {0, 0, 0, 0, 1, 0});
    const std::int32_t first = e.Question().WordId;
    e.CheckAnswer(WrongRow());
    // A second wrong attempt at the same question appends no further repeat: five words and one
    // repeat make 6.
    e.CheckAnswer(WrongRow());
    EXPECT_EQ(e.QuestionOrder().size(), 6u);
    EXPECT_EQ(e.QuestionOrder().back(), first);
    EXPECT_EQ(e.RepeatCount(), 1);
    EXPECT_EQ(e.OriginalCount(), 5);
    e.CheckAnswer(e.CorrectPosition());
    const WordRecord r = ReadWord(CurrentStore(), first);
    for (int s : {0, 1, 2, 3, 4}) EXPECT_EQ(r.ExerciseDone[s], 0) << s;  // must pass every exercise again
    EXPECT_EQ(r.CorrectCount[1], 0);
    EXPECT_EQ(e.ScoreText(), "0 of 1 (0%)");
    // The last original word answered right is not the end: the repeat follows.
    for (int i = 1; i < 5; ++i) {
        ASSERT_TRUE(e.NextWord());
        e.CheckAnswer(e.CorrectPosition());
    }
    EXPECT_EQ(e.State(), AnswerState::Correct);
    EXPECT_TRUE(e.NextEnabled());
    ASSERT_TRUE(e.NextWord());
    EXPECT_EQ(e.Question().WordId, first);
    e.CheckAnswer(e.CorrectPosition());
    EXPECT_EQ(e.State(), AnswerState::Complete);
    // Four words right at once plus the repeat, right at its own first attempt, make 5; the failed
    // first question is the sixth attempt. 5 of 6 is 83.3 and shows as 83.
    EXPECT_EQ(e.ScoreText(), "5 of 6 (83%)");
    EXPECT_EQ(ReadWord(CurrentStore(), first).AskedCount[1], 2);
    EXPECT_EQ(ReadWord(CurrentStore(), first).CorrectCount[1], 1);
}

TEST_F(RunTest, ShowAnswerScoresNothingAndCountsOnceMovedPast)
{
    auto &e = Begin(Kind::MCE, Plain());
    const std::int32_t id = e.Question().WordId;
    e.ShowAnswer();
    EXPECT_EQ(e.State(), AnswerState::AnswerShown);
    EXPECT_FALSE(e.ShowAnswerEnabled());
    e.CheckAnswer(e.CorrectPosition());
    e.CheckAnswer(WrongRow());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(e.ScoreText(), "0 of 0 (-)");
    ASSERT_TRUE(e.NextWord());
    EXPECT_EQ(e.ScoreText(), "0 of 1 (0%)");
    EXPECT_EQ(ReadWord(CurrentStore(), id).CorrectCount[2], 0);
    // Passing over a word with "Next" counts it as attempted too.
    ASSERT_TRUE(e.NextWord());
    e.CheckAnswer(e.CorrectPosition());
    // The shown word, the word passed over and this one make three attempts, of which one is
    // right.
    EXPECT_EQ(e.ScoreText(), "1 of 3 (33%)");
}

TEST_F(RunTest, AutoprogressStartsTheTimerAndOnlyTheWrittenExercisesDisableNext)
{
    const struct {
        Kind kind;
        bool nextEnabled;
    } cases[] = {{Kind::MCE, false}, {Kind::MCK, false}, {Kind::LIS, true}};
    for (const auto &c : cases) {
        autoprogress.clear();
        auto &e = Begin(c.kind, {1, 0, 1500, 0, 0, 0});
        e.CheckAnswer(e.CorrectPosition());
        EXPECT_EQ(autoprogress, std::vector<int> {1500});
        EXPECT_EQ(e.NextEnabled(), c.nextEnabled);
        // Going on by hand stops the pending timer, so it cannot skip the next word.
        const int stops = autoprogressStops;
        ASSERT_TRUE(e.NextWord());
        // The stop counter runs on across the engines of this loop, so it is compared with its
        // value just before and not with a fixed number.
        EXPECT_GT(autoprogressStops, stops);
        EXPECT_EQ(e.CurrentIndex(), 1);
    }
}

TEST_F(RunTest, ListeningWithoutALearningListKeepsTheDoneFlagsOnAWrongAnswer)
{
    for (auto id : words) MarkDoneInAll(id);
    // The order matters: with the learning list off, the wrong answer keeps the flags, so the
    // second pass still finds them set. The other way round, the first pass would clear a word
    // that the second might draw again.
    for (const int enabled : {0, 1}) {
        SetHeaderField(list, &ListHeader::WindowEnabled, enabled);
        auto &e = Begin(Kind::LIS, Plain());
        e.CheckAnswer(WrongRow());
        EXPECT_EQ(ReadWord(CurrentStore(), e.Question().WordId).ExerciseDone[0], enabled ? 0 : 1);
    }
}

TEST_F(RunTest, ApplyingOptionsSetsUpTheWordAfreshAndTakesOverTheMode)
{
    auto &e = Begin(Kind::MCE, Plain());
    const std::int32_t id = e.Question().WordId;
    e.CheckAnswer(WrongRow());
    EXPECT_EQ(e.QuestionOrder().size(), 5u);  // test mode

    // Changed in the record: nothing is taken over before the options are applied.
    options.bolTrainingMode = 1;
    options.bolExerciseAlone = 1;
    EXPECT_FALSE(e.TrainingMode());
    EXPECT_EQ(e.ChoiceFromCurrent(), 0);
    e.ApplyMultichoiceOptions();
    EXPECT_TRUE(e.TrainingMode());
    EXPECT_EQ(e.ChoiceFromCurrent(), 4);
    // Applying stores the setting with the word file, unlike Start, which turns it off for the run
    // and leaves the header as it was.
    EXPECT_EQ(Header(list).ExerciseAlone, 1);
    EXPECT_EQ(e.State(), AnswerState::Unanswered);
    EXPECT_TRUE(e.FirstAttempt());
    EXPECT_EQ(e.Question().WordId, id);
    // Setting the word up afresh counts it as asked a second time, and its next answer is a first
    // attempt again.
    EXPECT_EQ(ReadWord(CurrentStore(), id).AskedCount[2], 2);
    for (const auto &r : e.IncorrectChoices()) EXPECT_TRUE(std::count(words.begin(), words.end(), r.WordId));
    // Answered again at a first attempt: scored.
    e.CheckAnswer(e.CorrectPosition());
    EXPECT_EQ(ReadWord(CurrentStore(), id).CorrectCount[2], 1);
}

TEST_F(RunTest, ApplyingExerciseAloneOnFourWordsTellsWithTheApplySlot)
{
    MakeFile(5, u"More");
    const auto [four, w] = MakeFile(4, u"Four");
    const struct {
        Kind kind;
        int slot;
    } cases[] = {{Kind::MCE, 29}, {Kind::MCK, 63}, {Kind::LIS, 64}};
    for (const auto &c : cases) {
        WriteOptions(c.kind, Plain());
        auto &e = Make(c.kind);
        ASSERT_TRUE(e.Start(four, false, true));
        e.SetUpQuestion(0);
        told.clear();
        options.bolExerciseAlone = 1;
        e.ApplyMultichoiceOptions();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], std::make_pair(std::string(AloneInsufficientMessage), c.slot));
        // Applying keeps the setting for all three kinds, with three choices from the file and one
        // from elsewhere, whereas Start on four words turns it off for English.
        EXPECT_EQ(e.ChoiceFromCurrent(), 3);
        // Applying has written the flag into the header, so it is taken back before the next kind
        // starts on the same file.
        SetExerciseAlone(CurrentStore(), four, 0);
    }
}
