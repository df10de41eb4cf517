// What every exercise shares: the start checks, handing back, the shuffle, the whole-range random
// index and the score line.
#include "exercise_fixture.h"
#include "store.h"

#include "exercise_random.h"
#include "exercise_start.h"
#include "score_line.h"

#include <set>

using namespace exercises;

// Pins down the small rules the exercises have in common: the score text, random indexes, the
// shuffle, the learning-list filter, and the steps that open a start or hand it back.
// UseRandomValues feeds fixed values that are used up in turn, so the expected results depend on
// how many values a call draws. The start tests read the recorded calls and messages, which add up
// until they are cleared.
TEST(ScoreLine, ShowsRightOfAttemptedWithPercentOrDash)
{
    const struct {
        int correct, attempted;
        const char *text;
    } cases[] = {{0, 0, "0 of 0 (-)"},
                 {0, 1, "0 of 1 (0%)"},
                 {1, 1, "1 of 1 (100%)"},
                 {2, 3, "2 of 3 (66%)"},
                 {7, 12, "7 of 12 (58%)"}};
    // The percentage is cut, not rounded: 2 of 3 is 66.6 and shows as 66.
    for (const auto &c : cases) EXPECT_EQ(ScoreLine(c.correct, c.attempted), c.text) << c.correct << "/" << c.attempted;
}

TEST_F(ExerciseTest, SmallRangesTakeTheValueModuloN)
{
    UseRandomValues({32767, 5, 12});
    EXPECT_EQ(RandomIndexBelow(5), 32767 % 5);
    // 32768 is still a small range, served by one value, so the 5 comes back unchanged.
    EXPECT_EQ(RandomIndexBelow(32768), 5);
    EXPECT_EQ(RandomIndexBelow(1), 0);
}

TEST_F(ExerciseTest, LargeRangesReachEveryPosition)
{
    // Two values joined: high * 32768 + low, modulo n.
    UseRandomValues({1, 0, 1, 49999 - 32768, 0, 0, 32767, 32767});
    EXPECT_EQ(RandomIndexBelow(50000), 32768);
    // The second pair is 1 and 17231: 1 * 32768 + 17231 = 49999, the last position. The next pair,
    // 0 and 0, gives the first.
    EXPECT_EQ(RandomIndexBelow(50000), 49999);
    EXPECT_EQ(RandomIndexBelow(50000), 0);
    EXPECT_EQ(RandomIndexBelow(50000), static_cast<int>((32767LL * 32768 + 32767) % 50000));
    SetRandomSource({});
    SeedRandom(7);
    std::set<int> seen;
    // Dividing by 10000 turns an index below 40000 into its quarter, 0 to 3. The fixed seed makes
    // the run repeatable, and every quarter must turn up.
    for (int i = 0; i < 20000; ++i) seen.insert(RandomIndexBelow(40000) / 10000);
    EXPECT_EQ(seen, (std::set<int> {0, 1, 2, 3}));
}

TEST_F(ExerciseTest, ShuffleSwapsEachEntryWithARandomOne)
{
    std::vector<std::int32_t> order {10, 11, 12, 13};
    UseRandomValues({2, 1, 0, 3});  // i=0 <-> 2, i=1 stays, i=2 <-> 0, i=3 stays
    ShuffleOrder(order);
    EXPECT_EQ(order, (std::vector<std::int32_t> {10, 11, 12, 13}));
    UseRandomValues({3, 3, 3, 3});
    // Each position in turn swaps with the last: 13 11 12 10, then 13 10 12 11, then 13 10 11 12,
    // and the last swaps with itself.
    ShuffleOrder(order);
    EXPECT_EQ(order, (std::vector<std::int32_t> {13, 10, 11, 12}));
}

TEST_F(ExerciseTest, LearningListWordsLeaveOutWaitingAndWithExclusionDoneWords)
{
    const auto [list, words] = MakeList(5, 3);  // the first three are in the learning list
    SetExerciseDone(CurrentStore(), words[1], DoneMultichoiceEnglish, 1);
    const auto members = ReadListMembers(CurrentStore(), list);
    EXPECT_EQ(LearningListWords(CurrentStore(), members, DoneMultichoiceEnglish, false),
              (std::vector<std::int32_t> {words[0], words[1], words[2]}));
    EXPECT_EQ(LearningListWords(CurrentStore(), members, DoneMultichoiceEnglish, true),
              (std::vector<std::int32_t> {words[0], words[2]}));
    // The done flag of words[1] belongs to English, so excluding by the German flag keeps the
    // word.
    EXPECT_EQ(LearningListWords(CurrentStore(), members, DoneMultichoiceGerman, true),
              (std::vector<std::int32_t> {words[0], words[1], words[2]}));
}

TEST_F(ExerciseTest, StartChecksHandBackAloneWithAMessageAndInAChainSilently)
{
    const auto [passed, passedWords] = MakeList(2, 2, u"Passed");
    for (auto w : passedWords) MarkDoneInAll(w);
    // With both words done, this check empties the learning list, which the assertion on
    // WindowCount confirms; the "Passed" cases need that to be refused.
    CheckCompletedWords(CurrentStore(), passed);
    const auto [open, openWords] = MakeList(2, 2, u"Open");
    ASSERT_EQ(Header(passed).WindowCount, 0);

    struct Case {
        std::int32_t list;
        bool standalone;
        bool opens;
        std::vector<std::string> calls;
        std::size_t messages;
    };
    const Case cases[] = {
        {passed, true, false, {"disable", "enable"}, 1},
        {passed, false, false, {"disable", "enable", "next"}, 0},
        {open, true, true, {"disable"}, 0},
        {9999, true, false, {"disable", "enable"}, 1},
    };
    for (const auto &c : cases) {
        calls.clear();
        messages.clear();
        ExerciseWordFile file;
        EXPECT_EQ(BeginStart(CurrentStore(), c.list, c.standalone, file), c.opens) << c.list;
        EXPECT_EQ(calls, c.calls) << c.list;
        EXPECT_EQ(messages.size(), c.messages) << c.list;
    }
    ExerciseWordFile file;
    ASSERT_TRUE(BeginStart(CurrentStore(), open, true, file));
    EXPECT_EQ(file.members, openWords);
    EXPECT_EQ(file.header.Name(), u"Open");
}

TEST_F(ExerciseTest, NoCandidatesTellsAloneAndHandsOnInAChain)
{
    calls.clear();
    EXPECT_FALSE(HaveCandidates(CurrentStore(), {}, true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], WindowAnsweredMessage);
    // There is no "disable" here because that call comes from BeginStart, which this test leaves
    // out.
    EXPECT_EQ(calls, (std::vector<std::string> {"enable"}));
    calls.clear();
    EXPECT_FALSE(HaveCandidates(CurrentStore(), {}, false));
    EXPECT_EQ(calls, (std::vector<std::string> {"enable", "next"}));
    calls.clear();
    EXPECT_TRUE(HaveCandidates(CurrentStore(), {4}, false));
    EXPECT_TRUE(calls.empty());
    StopChain(CurrentStore(), false);
    EXPECT_EQ(calls, (std::vector<std::string> {"enable", "end"}));
}
