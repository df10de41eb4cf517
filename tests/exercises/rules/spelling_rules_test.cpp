// The spelling exercise's rules: judging the typed text, the keys, scoring, repeats, "Show
// Answer", the autoprogress and the start.
#include "store.h"
#include "store_calls.h"
#include "exercise_fixture.h"

#include "score_line.h"
#include "spelling_compare.h"
#include "spelling_engine.h"
#include "study_history.h"

#include <filesystem>

using namespace exercises;

// Checks the spelling exercise from the bare text comparison up to whole runs of the engine. The
// fixture records the engine's sounds, beeps and timers instead of carrying them out, and
// StartInOrder cancels the shuffle so that ids[0] is the first question. Text goes in key by key
// through SpellingKey, and the Enter key has it judged. What the typed text, the buttons and the
// stored word look like afterwards is what the tests compare.
TEST(CompareSpelling, Cases)
{
    // Letter case is ignored for A to Z but not for umlauts, so "MÄDCHEN" fails. A dot in the word
    // accepts another character in its place, as "zxb." for "z.B." shows, but some character must
    // stand there: "z.B" is too short. Extra dots and question marks at the end of the typed text
    // do no harm, while an extra letter does.
    const struct {
        const char16_t *word, *typed;
        bool right;
    } cases[] = {
        {u"Haus", u"haus", true},
        {u"Haus", u"Haus.", true},
        {u"Haus", u"HAUS?.", true},
        {u"Haus", u"Hause", false},
        {u"Haus", u"hau", false},
        {u"Haus", u"", false},
        {u"z.B.", u"zxb.", true},
        {u"z.B.", u"z.b.", true},
        {u"z.B.", u"z.B", false},
        {u"z.B.", u"zxb", false},
        {u"Mädchen", u"madchen", false},
        {u"Mädchen", u"MÄDCHEN", false},
        {u"Mädchen", u"mädchen", true},
        {u"Straße", u"strasse", false},
        {u"Was?", u"was?", true},
        {u"Was?", u"was", false},
        {u"Was?", u"was!", false},
        {u"Was?", u"was.", true},
        {u"E-Mail", u"e-mail", true},
        {u"", u"", true},
        {u"", u"?.", true},
        {u"", u"a", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(CompareSpelling(cases[i].typed, cases[i].word), cases[i].right) << "case " << i;
}

class SpellingTest : public ExerciseTest {
protected:
    void SetUp() override
    {
        ExerciseTest::SetUp();
        // The effects are given by position: sound, beep, timer start with its milliseconds, timer
        // stop.
        engine = std::make_unique<SpellingEngine>(SpellingEngine::Effects {
            [this](ExerciseSound sound) { sounds.push_back(static_cast<int>(sound)); }, [this] { ++beeps; },
            [this](int ms) { timers.push_back(ms); }, [this] { ++timerStops; }});
    }

    // A learning list of these words, in this order (the shuffle keeps it).
    std::int32_t ListOf(const std::vector<std::u16string> &texts)
    {
        const auto [list, count] = CreateList(CurrentStore(), u"Spelling", 0, 1, 0);
        for (const auto &t : texts) ids.push_back(AddWordWith(list, t, u"meaning of " + t));
        // The window is made as large as the list, so that no word is left waiting and every one
        // is asked.
        SetWindowSize(CurrentStore(), list, static_cast<std::int32_t>(texts.size()));
        return list;
    }
    void StartInOrder(std::int32_t list, SpellingOptions options = {})
    {
        WriteSpellingOptions(CurrentStore(), options);
        // i swaps with i: the order stays.
        std::vector<int> keep;
        // The shuffle draws one value for each word, so there must be as many values as ids. As
        // ids grows with every ListOf call, a test builds one list.
        for (std::size_t i = 0; i < ids.size(); ++i) keep.push_back(static_cast<int>(i));
        UseRandomValues(keep);
        ASSERT_TRUE(engine->Start(list, false, true));
    }
    void Type(const std::u16string &text)
    {
        for (const char16_t c : text) engine->SpellingKey(c);
    }
    void Answer(const std::u16string &text)
    {
        Type(text);
        // 13 is the Enter key, which has the typed text judged; 8, used in the tests, is
        // Backspace.
        engine->SpellingKey(13);
    }

    std::unique_ptr<SpellingEngine> engine;
    std::vector<std::int32_t> ids;
    std::vector<int> sounds, timers;
    int beeps = 0, timerStops = 0;
};

TEST_F(SpellingTest, KeysTypeEraseAndJudge)
{
    StartInOrder(ListOf({u"Haus", u"Maus"}));
    EXPECT_EQ(engine->Question().WordId, ids[0]);
    engine->SpellingKey(8);
    EXPECT_EQ(beeps, 1);
    Type(u"Hasu");
    engine->SpellingKey(8);
    engine->SpellingKey(8);
    EXPECT_EQ(engine->Typed(), u"Ha");
    // "Hasu" less two letters is "Ha", and "se" makes it "Hase". Two more erasures and "us" then
    // give "Haus", right at the second attempt.
    Answer(u"se");
    EXPECT_EQ(engine->State(), SpellingState::Wrong);
    EXPECT_EQ(engine->Typed(), u"Hase");  // left for the learner to correct
    engine->SpellingKey(8);
    engine->SpellingKey(8);
    Answer(u"us");
    EXPECT_EQ(engine->State(), SpellingState::Correct);
    EXPECT_TRUE(engine->InputLocked());
    EXPECT_FALSE(engine->CaretShown());
    // Locked: nothing types, erases or is judged again.
    Answer(u"x");
    engine->SpellingKey(8);
    EXPECT_EQ(engine->Typed(), u"Haus");
    EXPECT_EQ(sounds, (std::vector<int> {0, 7}));
    // Still the one beep from erasing in the empty field: keys pressed while the input is locked
    // are ignored without a beep.
    EXPECT_EQ(beeps, 1);
}

TEST_F(SpellingTest, TheTypedTextHoldsAtMost259Characters)
{
    StartInOrder(ListOf({u"Haus"}));
    Type(std::u16string(SpellingEngine::MaxTyped, u'a'));
    EXPECT_EQ(beeps, 0);
    Type(u"bc");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(engine->Typed(), std::u16string(259, u'a'));
    // Erasing one character at the limit makes room for exactly one more.
    engine->SpellingKey(8);
    Type(u"z");
    EXPECT_EQ(engine->Typed().back(), u'z');
    EXPECT_EQ(engine->Typed().size(), 259u);
}

TEST_F(SpellingTest, ScoresAreWrittenIntoTheWord)
{
    StartInOrder(ListOf({u"Haus", u"Maus", u"Baum"}));
    // A word counts as asked as soon as its question is set up, before anything is typed.
    EXPECT_EQ(ReadWord(CurrentStore(), ids[0]).AskedCount[5], 1);
    Answer(u"haus");
    WordRecord r = ReadWord(CurrentStore(), ids[0]);
    EXPECT_EQ(r.CorrectCount[5], 1);
    EXPECT_EQ(r.ExerciseDone[DoneSpelling], 1);
    ASSERT_TRUE(engine->NextWord());
    // The flags are set after the question is up and before the wrong answer, which has to clear
    // them.
    MarkDoneInAll(ids[1]);
    Answer(u"mau");
    r = ReadWord(CurrentStore(), ids[1]);
    for (int slot : {0, 1, 2, 3, 4}) EXPECT_EQ(r.ExerciseDone[static_cast<std::size_t>(slot)], 0);
    engine->SpellingKey(8);
    engine->SpellingKey(8);
    engine->SpellingKey(8);
    Answer(u"Maus");  // right at the second attempt: not scored
    r = ReadWord(CurrentStore(), ids[1]);
    EXPECT_EQ(r.CorrectCount[5], 0);
    EXPECT_EQ(r.ExerciseDone[DoneSpelling], 0);
    EXPECT_EQ(r.AskedCount[5], 1);
    EXPECT_EQ(engine->CorrectCount(), 1);
    const auto history = ReadStudyHistory(Root()).records;
    // Three answers were judged but two records exist, as the second attempt at "Maus" adds none.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].word, ids[0]);
    EXPECT_TRUE(history[0].right);
    EXPECT_EQ(history[1].word, ids[1]);
    EXPECT_FALSE(history[1].right);
    EXPECT_EQ(history[1].exercise, 5);
}

TEST_F(SpellingTest, TrainingModeAsksAWrongWordAgainOnce)
{
    StartInOrder(ListOf({u"Haus", u"Maus"}));
    Answer(u"x");
    // The wrong text stays in the field, so what is judged here is "xy".
    Answer(u"y");  // a second wrong attempt adds no further repeat
    EXPECT_EQ(engine->QuestionOrder(), (std::vector<std::int32_t> {ids[0], ids[1], ids[0]}));
    EXPECT_EQ(engine->RepeatCount(), 1);
    EXPECT_EQ(engine->OriginalCount(), 2);
    ASSERT_TRUE(engine->NextWord());
    ASSERT_TRUE(engine->NextWord());
    EXPECT_EQ(engine->Question().WordId, ids[0]);
    EXPECT_FALSE(engine->NextEnabled());
    // The last word, wrong at first: "Next" now leads on to its repeat, and the right answer
    // that follows is not the last one.
    Answer(u"Hau");
    EXPECT_TRUE(engine->NextEnabled());
    // "Hau" was left in the field, so one letter completes the word. The state is Correct and not
    // Complete because the wrong attempt has added another repeat at index 3.
    Answer(u"s");
    EXPECT_EQ(engine->State(), SpellingState::Correct);
    ASSERT_TRUE(engine->NextWord());
    EXPECT_EQ(engine->CurrentIndex(), 3);
    EXPECT_EQ(engine->Question().WordId, ids[0]);
    Answer(u"haus");
    EXPECT_EQ(engine->State(), SpellingState::Complete);
    EXPECT_FALSE(engine->NextEnabled());
    EXPECT_FALSE(engine->ShowAnswerEnabled());
    EXPECT_EQ(sounds.back(), 1);
    EXPECT_FALSE(engine->NextWord());
    EXPECT_EQ(engine->CorrectCount(), 1);  // the repeat, right at its own first attempt
    // The four attempts are "Haus", the skipped "Maus" and the two repeats of "Haus".
    EXPECT_EQ(engine->Attempted(), 4);
}

TEST_F(SpellingTest, TestModeRepeatsNothing)
{
    // The second option is the training mode. With it off, a wrong answer appends no repeat, so
    // "Next" has nowhere to lead from the only word.
    StartInOrder(ListOf({u"Haus"}), {1, 0});
    EXPECT_FALSE(engine->TrainingMode());
    Answer(u"x");
    EXPECT_EQ(engine->QuestionOrder().size(), 1u);
    EXPECT_FALSE(engine->NextEnabled());
}

TEST_F(SpellingTest, ShowAnswerTurnsTheKeyboardOffAndScoresNothing)
{
    StartInOrder(ListOf({u"Haus", u"Maus"}));
    Type(u"Ha");
    engine->ShowAnswer();
    EXPECT_EQ(engine->State(), SpellingState::AnswerShown);
    EXPECT_FALSE(engine->KeyboardEnabled());
    EXPECT_FALSE(engine->ShowAnswerEnabled());
    EXPECT_TRUE(engine->NextEnabled());
    EXPECT_EQ(engine->FieldText(), u"Haus");
    Answer(u"us");
    EXPECT_EQ(engine->State(), SpellingState::AnswerShown);
    // The answer appears in the field text alone; the typed text keeps its "Ha", and later keys do
    // not change it.
    EXPECT_EQ(engine->Typed(), u"Ha");
    EXPECT_EQ(ReadWord(CurrentStore(), ids[0]).CorrectCount[5], 0);
    ASSERT_TRUE(engine->NextWord());
    EXPECT_TRUE(engine->KeyboardEnabled());
    EXPECT_EQ(engine->FieldText(), u"");
    engine->ShowAnswer();
    EXPECT_EQ(engine->State(), SpellingState::AnswerShownLast);
    // A shown word counts as attempted once it is left, so the second one is not in the score yet.
    EXPECT_EQ(engine->Attempted(), 1);
    EXPECT_EQ(ScoreLine(engine->CorrectCount(), engine->Attempted()), "0 of 1 (0%)");
}

TEST_F(SpellingTest, AutoprogressWaitsOneAndAHalfSeconds)
{
    StartInOrder(ListOf({u"Haus", u"Maus", u"Baum"}), {1, 1});
    Answer(u"Haus");
    EXPECT_EQ(timers, (std::vector<int> {1500}));
    EXPECT_FALSE(engine->NextEnabled());
    ASSERT_TRUE(engine->NextWord());  // what the timer calls
    // Switched off in the middle of a run, the setting holds from the next answer on: no second
    // timer starts and "Next" stays open.
    engine->SetAutoprogress(false);
    Answer(u"Maus");
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_TRUE(engine->NextEnabled());
}

TEST_F(SpellingTest, ScoreOfFiveRightAnswers)
{
    StartInOrder(ListOf({u"eins", u"zwei", u"drei", u"vier", u"fünf"}));
    EXPECT_EQ(ScoreLine(engine->CorrectCount(), engine->Attempted()), "0 of 0 (-)");
    const std::u16string answers[] = {u"eins", u"zwei", u"drei", u"vier", u"fünf"};
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            ASSERT_TRUE(engine->NextWord());
        }
        Answer(answers[i]);
    }
    EXPECT_EQ(ScoreLine(engine->CorrectCount(), engine->Attempted()), "5 of 5 (100%)");
}

TEST_F(SpellingTest, StartReadsTheOptionsAndRefusesWithoutWords)
{
    const std::int32_t list = ListOf({u"Haus"});
    // Without an options file, Start falls back to {1, 1} and writes the file anew.
    std::filesystem::remove(SpellingOptionsPath(CurrentStore()));
    ASSERT_TRUE(engine->Start(list, true, true));
    EXPECT_EQ(engine->Options(), (SpellingOptions {1, 1}));
    EXPECT_TRUE(std::filesystem::exists(SpellingOptionsPath(CurrentStore())));
    engine->SetTestMode(true);
    engine->WriteOptions();
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {1, 0}));

    SetExerciseDone(CurrentStore(), ids[0], DoneSpelling, 1);
    calls.clear();
    SpellingEngine again {{}};
    EXPECT_FALSE(again.Start(list, true, false));
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "enable", "next"}));
    // The word is done, so with exclusion nothing is left to ask; without exclusion the same list
    // starts.
    EXPECT_TRUE(again.Start(list, false, false));
}
