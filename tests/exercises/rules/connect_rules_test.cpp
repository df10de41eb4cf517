// The connect exercise's rules: group sizes, dealing the words, mixing the columns, judging and
// scoring a connection, progress towards graduation, and the start checks.
#include "store.h"
#include "store_calls.h"
#include "exercise_fixture.h"
#include "study_history.h"

#include "connect_engine.h"
#include "connect_groups.h"
#include "connect_text.h"

#include <algorithm>
#include <numeric>
#include <set>

using namespace exercises;

TEST(ConnectGroups, SizesForEachCountOfWords)
{
    // Sevens are split off while more than ten words remain, and a rest of 7 to 10 is shared by
    // two groups, the larger first, so that no tiny group is left over. 15 gives 7 and a rest of
    // 8, shared as 5 and 3; 11 gives 7 and 4. No words still give one group, of size 0.
    const struct {
        int n;
        std::vector<int> sizes;
    } cases[] = {{0, {0}},     {1, {1}},        {3, {3}},        {7, {4, 3}},     {8, {5, 3}},       {10, {6, 4}},
                 {11, {7, 4}}, {14, {7, 4, 3}}, {15, {7, 5, 3}}, {18, {7, 7, 4}}, {21, {7, 7, 4, 3}}};
    for (const auto &c : cases) EXPECT_EQ(WordGroupSizes(c.n), c.sizes) << c.n;
}

TEST_F(ExerciseTest, GroupsTakeEachWordOnceInTheOrderDrawn)
{
    // Three words: slot 0 draws word 2, slot 1 draws word 2 again (taken) and then word 0.
    UseRandomValues({2, 2, 0, 1});
    // Slot 2 draws index 1, so the indexes 2, 0, 1 give the ids 12, 10, 11 in that order.
    EXPECT_EQ(BuildWordGroups({10, 11, 12}), (std::vector<std::vector<std::int32_t>> {{12, 10, 11}}));
    // A source that only ever repeats one value still fills the groups.
    SetRandomSource([] { return 4; });
    // Index 4 is free for one slot only, so drawing again until a free word comes up would never
    // end; the other seven words have to be found another way.
    const auto groups = BuildWordGroups({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].size(), 5u);
    EXPECT_EQ(groups[1].size(), 3u);
}

TEST_F(ExerciseTest, LargeCollectionsAreDealtWhole)
{
    SeedRandom(12);
    const int n = 40000;  // more words than one random value can index
    std::vector<std::int32_t> words(n);
    // Ids run from 1 to n in ascending order, so the sorted deal can be compared directly with
    // words: a word lost or dealt twice would show up.
    std::iota(words.begin(), words.end(), 1);
    const auto groups = BuildWordGroups(words);
    std::vector<int> sizes;
    std::vector<std::int32_t> dealt;
    for (const auto &g : groups) {
        sizes.push_back(static_cast<int>(g.size()));
        dealt.insert(dealt.end(), g.begin(), g.end());
    }
    EXPECT_EQ(sizes, WordGroupSizes(n));
    EXPECT_EQ(sizes.back(), 4);  // 40000 = 5713 * 7 + 9: the last two share 9 as 5 and 4
    // The first groups already reach the words beyond the first 32768.
    EXPECT_TRUE(std::any_of(dealt.begin(), dealt.begin() + 700, [](std::int32_t id) { return id > 32768; }));
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, words);
}

class ConnectTest : public ExerciseTest {
protected:
    // The lambda reaches sounds through this, but sounds is declared after engine and so is built
    // later. No sound may therefore be played from the engine's constructor.
    ConnectEngine engine {{[this](ExerciseSound sound) { sounds.push_back(static_cast<int>(sound)); }}};
    std::vector<int> sounds;

    // The right row that shows the word of a left row.
    int Partner(int leftRow) const { return engine.PartnerRow(leftRow); }
    // Takes the row after the partner's, wrapping at the end. It needs a group of at least two
    // rows, because with one row it would name the partner itself.
    int WrongRight(int leftRow) const { return (Partner(leftRow) + 1) % engine.GroupSize(); }

    static void SwitchWindowOff(std::int32_t list)
    {
        ListHeader h = Header(list);
        h.WindowEnabled = 0;
        WriteListHeader(CurrentStore(), list, h);
    }
};

TEST_F(ConnectTest, ColumnsAreMixedAndEveryLeftRowHasItsPartner)
{
    const auto [list, w] = MakeList(3, 3);
    // Dealing takes 0, 1, 2. Mixing, three rounds of (a, b) for the left and (c, d) for the right:
    // (0, 0) (0, 1), then (2, 0) (0, 0), then zeros: left 2 1 0, right 1 0 2.
    UseRandomValues({0, 1, 2, 0, 0, 0, 1, 2});
    ASSERT_TRUE(engine.Start(list, false, true));
    EXPECT_EQ((std::vector<std::int32_t> {engine.LeftWord(0), engine.LeftWord(1), engine.LeftWord(2)}),
              (std::vector<std::int32_t> {w[2], w[1], w[0]}));
    EXPECT_EQ((std::vector<std::int32_t> {engine.RightWord(0), engine.RightWord(1), engine.RightWord(2)}),
              (std::vector<std::int32_t> {w[1], w[0], w[2]}));
    // Left row 0 holds w[2], which stands in right row 2; w[1] is in right row 0 and w[0] in right
    // row 1.
    EXPECT_EQ((std::vector<int> {Partner(0), Partner(1), Partner(2)}), (std::vector<int> {2, 0, 1}));
    EXPECT_EQ(engine.LeftText(0), u"wC");
    EXPECT_EQ(engine.RightText(0), u"house");
}

TEST_F(ConnectTest, RightAtTheFirstAttemptScoresAndCountsProgress)
{
    const auto [list, words] = MakeList(3, 3);
    ASSERT_TRUE(engine.Start(list, false, true));
    EXPECT_EQ(calls, (std::vector<std::string> {"disable"}));
    const std::int32_t w = engine.LeftWord(0);
    engine.ConnectItems(LeftItem(0), RightItem(Partner(0)));
    const WordRecord r = ReadWord(CurrentStore(), w);
    EXPECT_EQ(r.ExerciseDone[DoneConnect], 1);
    EXPECT_EQ(r.CorrectCount[4], 1);
    EXPECT_EQ(r.AskedCount[4], 1);
    EXPECT_EQ(r.WindowProgress, 1);
    EXPECT_TRUE(engine.LeftDone(0));
    EXPECT_TRUE(engine.RightDone(Partner(0)));
    EXPECT_EQ(engine.ConnectedPairs(), 1);
    EXPECT_EQ(engine.CorrectCount(), 1);
    EXPECT_EQ(engine.AttemptedWords(), 1);
    EXPECT_EQ(sounds, (std::vector<int> {7}));
}

TEST_F(ConnectTest, WrongThenRightIsAttemptedOnceAndNotCorrect)
{
    const auto [list, words] = MakeList(3, 3);
    ASSERT_TRUE(engine.Start(list, false, true));
    const std::int32_t w = engine.LeftWord(1);
    MarkDoneInAll(w);
    // The done flags and a progress of 3 are set first, so that the wrong connection has something
    // to clear. It takes back all five flags, not just the connect one, and drops the progress to
    // 0 rather than by one.
    AdjustWindowProgress(CurrentStore(), w, 3);
    engine.ConnectItems(LeftItem(1), RightItem(WrongRight(1)));
    WordRecord r = ReadWord(CurrentStore(), w);
    for (int slot : {0, 1, 2, 3, 4}) EXPECT_EQ(r.ExerciseDone[static_cast<std::size_t>(slot)], 0) << slot;
    EXPECT_EQ(r.WindowProgress, 0);
    EXPECT_FALSE(engine.LeftDone(1));
    EXPECT_EQ(sounds, (std::vector<int> {0}));
    engine.ConnectItems(LeftItem(1), RightItem(Partner(1)));
    r = ReadWord(CurrentStore(), w);
    // The second try completes the pair but is not scored, so the asked count stays at 1 and the
    // correct count at 0.
    EXPECT_EQ(r.AskedCount[4], 1);
    EXPECT_EQ(r.CorrectCount[4], 0);
    EXPECT_EQ(r.ExerciseDone[DoneConnect], 0);
    EXPECT_EQ(r.WindowProgress, 1);  // a right connection counts towards graduation all the same
    EXPECT_EQ(engine.AttemptedWords(), 1);
    EXPECT_EQ(engine.CorrectCount(), 0);
    EXPECT_EQ(engine.ConnectedPairs(), 1);
    // The history keeps the first attempt only: wrong.
    const auto history = ReadStudyHistory(Root()).records;
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0],
              (HistoryRecord {static_cast<std::uint32_t>(clock.now), w, list, 0, 0, HistoryKind::Answer, 4, false}));
}

TEST_F(ConnectTest, DraggingFromAMeaningScoresItsWord)
{
    const auto [list, words] = MakeList(3, 3);
    ASSERT_TRUE(engine.Start(list, false, true));
    const std::int32_t w = engine.LeftWord(2);
    engine.ConnectItems(RightItem(Partner(2)), LeftItem(2));
    EXPECT_EQ(ReadWord(CurrentStore(), w).ExerciseDone[DoneConnect], 1);
    EXPECT_EQ(ReadWord(CurrentStore(), w).CorrectCount[4], 1);
    // A meaning dropped on a connected word, and items of one column, change nothing.
    const std::int32_t other = engine.LeftWord(0);
    // Neither of these two drops is judged: no sound is played, the open word's asked count stays
    // at 0 and the connected word keeps its done flag.
    engine.ConnectItems(RightItem(Partner(0)), LeftItem(2));
    engine.ConnectItems(LeftItem(0), LeftItem(1));
    EXPECT_EQ(ReadWord(CurrentStore(), other).AskedCount[4], 0);
    EXPECT_EQ(ReadWord(CurrentStore(), w).ExerciseDone[DoneConnect], 1);
    EXPECT_EQ(sounds, (std::vector<int> {7}));
}

TEST_F(ConnectTest, ADropOnAConnectedMeaningIsWrong)
{
    const auto [list, words] = MakeList(3, 3);
    ASSERT_TRUE(engine.Start(list, false, true));
    engine.ConnectItems(LeftItem(0), RightItem(Partner(0)));
    // Unlike a meaning dropped on a connected word, this drop is judged: the left row is still
    // open, so it counts as that word's first attempt, a wrong one.
    engine.ConnectItems(LeftItem(1), RightItem(Partner(0)));
    EXPECT_EQ(sounds, (std::vector<int> {7, 0}));
    EXPECT_EQ(ReadWord(CurrentStore(), engine.LeftWord(1)).AskedCount[4], 1);
    EXPECT_FALSE(engine.LeftDone(1));
}

TEST_F(ConnectTest, GroupsCompleteOneAfterAnother)
{
    const auto [list, words] = MakeList(8, 8);  // groups of 5 and 3
    ASSERT_TRUE(engine.Start(list, false, true));
    ASSERT_EQ(engine.GroupCount(), 2);
    std::set<std::int32_t> seen;
    for (int group = 0; group < 2; ++group) {
        EXPECT_EQ(engine.CurrentGroup(), group);
        const int m = engine.GroupSize();
        EXPECT_EQ(m, group == 0 ? 5 : 3);
        for (int row = 0; row < m; ++row) {
            EXPECT_FALSE(engine.NextGroupEnabled());
            seen.insert(engine.LeftWord(row));
            engine.ConnectItems(LeftItem(row), RightItem(Partner(row)));
        }
        EXPECT_EQ(sounds.back(), 1);
        EXPECT_EQ(engine.NextGroupEnabled(), group == 0);
        EXPECT_EQ(engine.AllGroupsDone(), group == 1);
        // Also called after the last group, where it must leave the engine as it is.
        engine.NextWordGroup();
        EXPECT_FALSE(engine.NextGroupEnabled());
    }
    EXPECT_EQ(engine.CurrentGroup(), 1);  // nothing follows the last group
    EXPECT_EQ(seen.size(), 8u);
    // The connection that completes a group plays sound 1 instead of 7, so eight right connections
    // in two groups give 8 - 2 = 6 sevens.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 7), 6);
    EXPECT_EQ(engine.CorrectCount(), 8);
    EXPECT_EQ(engine.AttemptedWords(), 8);
}

TEST_F(ConnectTest, ReachingTheConnectTargetGraduatesAtOnce)
{
    const auto [list, words] = MakeList(4, 2);  // two in the learning list, two waiting
    ASSERT_EQ(Header(list).ConnectTarget, 6);
    ASSERT_TRUE(engine.Start(list, false, true));
    ASSERT_EQ(engine.WordCount(), 2);
    // Mixing decides the row, so it has to be searched for. The loop has no bound of its own and
    // relies on words[0] being in the current group.
    int row = 0;
    while (engine.LeftWord(row) != words[0]) ++row;
    // One short of the target of 6, which the right connection then reaches. It is set after
    // Start, so the engine has to go by the progress stored at the time of the connection, not by
    // a copy taken at the start.
    AdjustWindowProgress(CurrentStore(), words[0], 5);
    engine.ConnectItems(LeftItem(row), RightItem(Partner(row)));
    const WordRecord r = ReadWord(CurrentStore(), words[0]);
    EXPECT_GT(r.LearningState, 1);
    EXPECT_TRUE(r.IsCompleted());
    EXPECT_EQ(r.WindowProgress, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), words[2]).LearningState, StateInWindow);  // the first waiting member came in
    EXPECT_EQ(Header(list).WindowCount, 2);
}

TEST_F(ConnectTest, WithTheLearningListOffEveryMemberTakesPartAndProgressStays)
{
    const auto [list, words] = MakeList(9, 2);
    SwitchWindowOff(list);
    // One member is marked done and Start is told to exclude such words, yet with the learning
    // list off all nine are still dealt.
    SetExerciseDone(CurrentStore(), words[0], DoneConnect, 1);
    ASSERT_TRUE(engine.Start(list, true, true));
    EXPECT_EQ(engine.WordCount(), 9);
    for (int group = 0; group < engine.GroupCount(); ++group, engine.NextWordGroup())
        for (int row = 0; row < engine.GroupSize(); ++row) {
            // Each word is first missed and then connected, so both ways in which progress could
            // move are tried, and it must stay at 0 through both.
            engine.ConnectItems(LeftItem(row), RightItem(WrongRight(row)));
            engine.ConnectItems(LeftItem(row), RightItem(Partner(row)));
        }
    EXPECT_TRUE(engine.AllGroupsDone());
    for (const auto w : words) {
        EXPECT_EQ(ReadWord(CurrentStore(), w).WindowProgress, 0);
        EXPECT_EQ(ReadWord(CurrentStore(), w).AskedCount[4], 1);
    }
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, StateInWindow);
    EXPECT_EQ(Header(list).WindowCount, 2);
}

TEST_F(ConnectTest, StartRefusals)
{
    const auto [done, doneWords] = MakeList(2, 2, u"Done");
    for (auto w : doneWords) SetExerciseDone(CurrentStore(), w, DoneConnect, 1);
    const auto [empty, none] = MakeList(0, 0, u"Empty");
    SwitchWindowOff(empty);
    // The first list is refused because both its words are done and excluded, the second because
    // it has no members. A standalone start says why in a message; otherwise the start stays
    // silent and asks for the next exercise. Either way the disabling is undone first.
    const struct {
        std::int32_t list;
        bool standalone;
        std::vector<std::string> calls;
        std::vector<std::string> messages;
    } cases[] = {
        {done, true, {"disable", "enable"}, {WindowAnsweredMessage}},
        {done, false, {"disable", "enable", "next"}, {}},
        {empty, true, {"disable", "enable"}, {NoWordsToConnectMessage}},
        {empty, false, {"disable", "enable", "next"}, {}},
    };
    for (const auto &c : cases) {
        calls.clear();
        messages.clear();
        ConnectEngine e {{}};
        EXPECT_FALSE(e.Start(c.list, true, c.standalone));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(messages, c.messages);
    }
    // Without excluding, the words done in this exercise take part again.
    ConnectEngine e {{}};
    EXPECT_TRUE(e.Start(done, false, true));
}

TEST_F(ConnectTest, AWordHeldTwiceIsConnectedOnce)
{
    const auto [list, words] = MakeList(2, 2);
    SwitchWindowOff(list);
    AddWordToList(CurrentStore(), list, words[0]);
    // The word's own count of memberships is raised along with the new entry, to keep the two in
    // step. The list now has three entries for two distinct words.
    AdjustListCount(CurrentStore(), words[0], 1);
    ASSERT_TRUE(engine.Start(list, false, true));
    EXPECT_EQ(engine.WordCount(), 2);
}

TEST_F(ConnectTest, MeaningsAreShownOnOneRow)
{
    const auto [list, count] = CreateList(CurrentStore(), u"Lines", 0, 1, 0);
    AddWordWith(list, u"Haus", u"house,\r\nhome");
    SetWindowSize(CurrentStore(), list, 1);
    ASSERT_TRUE(engine.Start(list, false, true));
    // The carriage return and line feed together become a single space.
    EXPECT_EQ(engine.RightText(0), u"house, home");
}

TEST(ConnectText, LongRowsEndInFullStopsThatFit)
{
    // At 10 px a character, 16 letters and three full stops make 19 characters or 190 px, the
    // longest row that stays under 200.
    const auto tenEach = [](const std::u16string &t) { return static_cast<int>(t.size()) * 10; };
    EXPECT_EQ(FitConnectText(u"Haus", tenEach), u"Haus");
    EXPECT_EQ(FitConnectText(std::u16string(19, u'a'), tenEach), std::u16string(19, u'a'));  // 190 px
    // 200 px or more: the three full stops move back until the row is narrower than 200.
    EXPECT_EQ(FitConnectText(std::u16string(20, u'a'), tenEach), std::u16string(16, u'a') + u"...");
    EXPECT_EQ(FitConnectText(u"Donaudampfschifffahrt", tenEach), u"Donaudampfschiff...");
    // However narrow the letters, a row keeps at most 99 characters.
    const std::u16string narrow(150, u'i');
    // At 1 px a character the 150 letters measure 150 px, which is under the width limit, so it is
    // the limit on characters that cuts this row.
    EXPECT_EQ(FitConnectText(narrow, [](const std::u16string &t) { return static_cast<int>(t.size()); }).size(), 99u);
}
