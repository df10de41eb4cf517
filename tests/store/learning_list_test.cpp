// The learning list: admission, graduation, resizing, readmission and the window-count rule.
#include "binary_io.h"
#include "store.h"
#include "store_fixture.h"

#include <cstdlib>

#include <filesystem>

namespace {

using LearningListTest = StoreTest;

// Reads the word records and not the header, so a test can hold the states and WindowCount against
// each other. The result keeps the order of its argument, which lets it be compared with a list
// written in member order.
std::vector<std::int32_t> InWindow(const std::vector<std::int32_t> &words)
{
    std::vector<std::int32_t> out;
    for (const auto w : words)
        if (ReadWord(CurrentStore(), w).LearningState == 0) out.push_back(w);
    return out;
}

// MarkDoneInAll only sets the exercise flags; it is CheckCompletedWords that finds the word,
// graduates it and fills the free place with the first waiting member, w[5]. One out and one in
// leaves the count at 5.
TEST_F(LearningListTest, GraduationAdmitsTheNextMember)
{
    const auto [list, w] = MakeList(20, 5);
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[0], w[1], w[2], w[3], w[4]}));

    MarkDoneInAll(w[2]);
    clock.now = 1750000000;
    CheckCompletedWords(CurrentStore(), list);
    const WordRecord graduated = ReadWord(CurrentStore(), w[2]);
    // LearningState has three meanings: -1 is waiting, 0 is in the learning list, and a completed
    // word holds the time of its completion, here the clock's.
    EXPECT_EQ(graduated.LearningState, 1750000000);
    EXPECT_EQ(graduated.ExerciseDone[DoneCompleted], 1);
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[0], w[1], w[3], w[4], w[5]}));
    EXPECT_EQ(Header(list).WindowCount, 5);
    EXPECT_EQ(Header(list).CompletedCount, 1);
}

TEST_F(LearningListTest, AWordWithoutRecordingGraduatesWithoutListening)
{
    const auto [list, listWords] = MakeList(0, 0);
    const std::int32_t silent = AddWord(list, u"leise", false);
    const std::int32_t spoken = AddWord(list, u"laut", true);
    // The word file was made with size 0, so this is the step that brings both words into the
    // learning list.
    SetWindowSize(CurrentStore(), list, 2);
    // Slot 2, the listening exercise, is left undone for both. It holds back only the word added
    // with a recording.
    for (const auto w : {silent, spoken})
        for (int slot : {0, 1, 3, 4}) SetExerciseDone(CurrentStore(), w, slot, 1);
    CheckCompletedWords(CurrentStore(), list);
    EXPECT_TRUE(ReadWord(CurrentStore(), silent).IsCompleted());
    EXPECT_FALSE(ReadWord(CurrentStore(), spoken).IsCompleted());
    // The silent word left and nobody was waiting, so the count drops from 2 to 1.
    EXPECT_EQ(Header(list).WindowCount, 1);
}

TEST_F(LearningListTest, ASharedWordGraduatesFromEveryWordFile)
{
    const auto [a, wa] = MakeList(3, 2, u"A");
    const auto [b, wb] = MakeList(3, 1, u"B");
    // wa[0] (in A's list) also becomes a member of B.
    AddWordToList(CurrentStore(), b, wa[0]);
    // Follows AddWordToList wherever these tests add an existing word to a word file: the word's
    // own count of the files holding it is kept apart from the member list.
    AdjustListCount(CurrentStore(), wa[0], 1);
    // The word was in the learning list already, so joining lifts B from 1 to 2, above its size of
    // 1.
    EXPECT_EQ(Header(b).WindowCount, 2);

    MarkDoneInAll(wa[0]);
    // Only A is checked, yet the graduation has to reach B's header too. B goes from 2 to 1, which
    // is its size again, so it takes in nobody.
    CheckCompletedWords(CurrentStore(), a);
    EXPECT_TRUE(ReadWord(CurrentStore(), wa[0]).IsCompleted());
    EXPECT_EQ(Header(a).WindowCount, 2);  // wa[2] took its place
    EXPECT_EQ(Header(b).WindowCount, 1);  // it left B's list as well
    EXPECT_EQ(Header(b).CompletedCount, 1);
}

TEST_F(LearningListTest, WithNoOneWaitingEachGraduationShrinksTheList)
{
    const auto [list, w] = MakeList(3, 3);
    for (int i = 0; i < 3; ++i) {
        // GraduateWord returns the count left after the graduation: 2, 1, 0.
        EXPECT_EQ(GraduateWord(CurrentStore(), list, w[static_cast<std::size_t>(i)]), 2 - i);
    }
    EXPECT_TRUE(WindowIsEmpty(CurrentStore(), list));
}

TEST_F(LearningListTest, GrowingTakesOnlyTheWaitingMembers)
{
    // 20 members: 15 completed, 3 in the list, 2 waiting.
    const auto [list, w] = MakeList(20, 0);
    for (std::size_t i = 0; i < 15; ++i) {
        // A completed word needs both the time in its state and the DoneCompleted flag; setting
        // the state does not stand in for the flag.
        SetLearningState(CurrentStore(), w[i], 1700000000, 0);
        SetExerciseDone(CurrentStore(), w[i], DoneCompleted, 1);
    }
    for (std::size_t i = 15; i < 18; ++i) SetLearningState(CurrentStore(), w[i], 0, 0);
    ListHeader h = Header(list);
    // The states were set one by one, so the header is brought into line by hand. Growing relies
    // on WindowCount matching the words in state 0.
    h.WindowCount = 3;
    h.WindowSize = 3;
    WriteListHeader(CurrentStore(), list, h);
    // Comes after the header is written, so that the completed count is worked out on top of it
    // and not overwritten by h.
    RecountCompleted(CurrentStore(), list);

    // Asked for 10, it finds 3 in the list and 2 waiting. The 15 completed words are not taken
    // back, so it returns 5 and stores 5 as the size.
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 10), 5);
    EXPECT_EQ(Header(list).WindowSize, 5);
    EXPECT_EQ(Header(list).WindowCount, 5);
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[15], w[16], w[17], w[18], w[19]}));
}

// The words with the most progress stay: of 3, 0, 2, 0 the two places go to w[0] and w[2]. The
// other two go out, and w[4] and w[5] are not drawn in.
TEST_F(LearningListTest, ShrinkingIsAStableSortOnProgress)
{
    const auto [list, w] = MakeList(6, 4);
    const int progress[] = {3, 0, 2, 0};
    for (int i = 0; i < 4; ++i) AdjustWindowProgress(CurrentStore(), w[static_cast<std::size_t>(i)], progress[i]);
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 2), 2);
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[0], w[2]}));
    EXPECT_EQ(Header(list).WindowCount, 2);
}

TEST_F(LearningListTest, SetWindowSizeEdges)
{
    const auto [list, w] = MakeList(4, 2);
    // The current count returns at once, writing nothing.
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 2), 2);
    EXPECT_TRUE(messages.empty());
    // Larger than the word file: a message and no change.
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 5), 5);
    // ASSERT, because messages[0] is read next.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Can not select a Learning Window size that\nis larger than the number of Words in the List.");
    EXPECT_EQ(Header(list).WindowCount, 2);
    EXPECT_EQ(Header(list).WindowSize, 2);
    // Nobody waiting: growing stays at the count, shrinking still shrinks.
    SetWindowSize(CurrentStore(), list, 4);
    // Leaves 3 words in a list of size 4, with the fourth completed and nobody waiting.
    GraduateWord(CurrentStore(), list, w[0]);
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 4), 3);
    // The stored size follows what could be filled, so it goes down from 4 to 3.
    EXPECT_EQ(Header(list).WindowSize, 3);
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 1), 1);
    EXPECT_EQ(Header(list).WindowSize, 1);
    EXPECT_EQ(Header(list).WindowCount, 1);
}

TEST_F(LearningListTest, TheChosenSizeIsKeptWhenNothingMoves)
{
    const auto [list, w] = MakeList(6, 5);
    ListHeader h = Header(list);
    // Three graduations with nobody admitted would leave 2 of 5; here: a count of 3 with size 5.
    for (int i = 0; i < 2; ++i) SetLearningState(CurrentStore(), w[static_cast<std::size_t>(i)], StateWaiting, 0);
    h.WindowCount = 3;
    WriteListHeader(CurrentStore(), list, h);
    // The count is already 3 and no word moves, but the stored size still has to change from 5 to
    // 3.
    EXPECT_EQ(SetWindowSize(CurrentStore(), list, 3), 3);
    EXPECT_EQ(Header(list).WindowSize, 3);
    // Readmission and refills now keep to 3.
    const std::int32_t fresh = AddWord(list, u"neu");
    // Count and size are both 3, so the word has to wait. With the old size of 5 still stored
    // there would be two free places and it would enter.
    AdmitNewWord(CurrentStore(), list, fresh);
    EXPECT_EQ(ReadWord(CurrentStore(), fresh).LearningState, StateWaiting);
    EXPECT_EQ(Header(list).WindowCount, 3);
}

TEST_F(LearningListTest, ResetFillsAWordFileSmallerThanItsSize)
{
    // Created with size 10, it holds 4 words (or lost the rest).
    const auto [list, listWords] = MakeList(0, 0);
    ListHeader h = Header(list);
    h.WindowSize = 10;
    WriteListHeader(CurrentStore(), list, h);
    std::vector<std::int32_t> w;
    for (int i = 0; i < 4; ++i) w.push_back(AddWord(list, u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i))));
    // Takes the smaller of size and member count, min(10, 4), and stores it as the new size.
    // SetWindowSize answers a size above the member count with a message; the reset does not.
    EXPECT_EQ(ResetWindow(CurrentStore(), list), 4);
    EXPECT_EQ(InWindow(w), w);
    EXPECT_EQ(Header(list).WindowCount, 4);
    EXPECT_EQ(Header(list).WindowSize, 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LearningListTest, ResetWindowRefillsFromTheFirstMembers)
{
    const auto [list, w] = MakeList(5, 2);
    // w[2] takes the free place, so the list holds w[1] and w[2] before the reset.
    GraduateWord(CurrentStore(), list, w[0]);
    AdjustWindowProgress(CurrentStore(), w[2], 3);
    EXPECT_EQ(ResetWindow(CurrentStore(), list), 2);
    // The reset goes by member order alone: w[0] comes back although it had graduated, and w[2]
    // goes out and loses its progress.
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[0], w[1]}));
    EXPECT_EQ(ReadWord(CurrentStore(), w[2]).WindowProgress, 0);
    // Its state is 0 by now, so IsCompleted has to go by the DoneCompleted flag and not by the
    // state.
    EXPECT_TRUE(ReadWord(CurrentStore(), w[0]).IsCompleted());  // flags are not touched
    RecountCompleted(CurrentStore(), list);
}

TEST_F(LearningListTest, AdmissionRespectsTheSize)
{
    const auto [list, w] = MakeList(1, 1);
    const std::int32_t fresh = AddWord(list, u"neu");
    // Size 1 is taken by w[0], so the new word stays waiting.
    AdmitNewWord(CurrentStore(), list, fresh);
    EXPECT_EQ(ReadWord(CurrentStore(), fresh).LearningState, -1);
    SetWindowSize(CurrentStore(), list, 2);  // admits it through growing
    EXPECT_EQ(ReadWord(CurrentStore(), fresh).LearningState, 0);
    const std::int32_t third = AddWord(list, u"drei");
    ListHeader h = Header(list);
    // Raising the size in the header admits nobody by itself. It leaves one free place, 2 of 3,
    // for AdmitNewWord to fill.
    h.WindowSize = 3;
    WriteListHeader(CurrentStore(), list, h);
    AdmitNewWord(CurrentStore(), list, third);
    EXPECT_EQ(ReadWord(CurrentStore(), third).LearningState, 0);
    EXPECT_EQ(Header(list).WindowCount, 3);
}

// Progress counts successes in a row. Five leave the word in the list, one failure takes it to 0
// and not to 4, and the sixth success of the next run graduates it, so w[1] moves up.
TEST_F(LearningListTest, ConnectProgressGraduatesAtTheTarget)
{
    const auto [list, w] = MakeList(3, 1);
    for (int i = 0; i < 5; ++i) RecordConnectSuccess(CurrentStore(), list, w[0]);
    EXPECT_EQ(ReadWord(CurrentStore(), w[0]).WindowProgress, 5);
    RecordConnectFailure(CurrentStore(), w[0]);
    EXPECT_EQ(ReadWord(CurrentStore(), w[0]).WindowProgress, 0);
    for (int i = 0; i < 6; ++i) RecordConnectSuccess(CurrentStore(), list, w[0]);
    EXPECT_TRUE(ReadWord(CurrentStore(), w[0]).IsCompleted());
    EXPECT_EQ(InWindow(w), (std::vector<std::int32_t> {w[1]}));
}

// Holds calendar dates, as the rule under test goes by months or days of the calendar. A
// reviewInDays above 0 is the interval itself.
struct DueCase {
    int completedYear, completedMonth, completedDay;
    int nowYear, nowMonth, nowDay;
    int reviewInDays;  // 0: months
    bool due;
};

// StoreTest is the fixture already, so only the parameter interface is added and not
// TestWithParam, which would bring in a second Test base.
class ReadmissionTest : public StoreTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(ReadmissionTest, ComesBackWhenDue)
{
    const DueCase c = GetParam();
    const auto [list, w] = MakeList(2, 1);
    // Cases in months use the interval that the new word file comes with; only those in days
    // change the header.
    if (c.reviewInDays) {
        ListHeader h = Header(list);
        h.ReviewInDays = 1;
        h.ReviewInterval = c.reviewInDays;
        WriteListHeader(CurrentStore(), list, h);
    }
    // Completion is one hour into its day and the check two hours into its own, so on the tenth
    // day the full ten days have passed: from 1 May, 10 May is too early and 11 May is due.
    clock.now = FakeClock::At(c.completedYear, c.completedMonth, c.completedDay) + 3600;
    GraduateWord(CurrentStore(), list, w[0]);  // w[1] takes its place
    clock.now = FakeClock::At(c.nowYear, c.nowMonth, c.nowDay) + 7200;
    ListHeader h = Header(list);  // make room, so a due word enters
    h.WindowSize = 2;
    WriteListHeader(CurrentStore(), list, h);
    LoadListRegistry(CurrentStore());  // the start-up readmission pass
    // A word that is not due keeps its completion time as state, so it is neither 0 nor waiting.
    EXPECT_EQ(ReadWord(CurrentStore(), w[0]).LearningState == 0, c.due);
    EXPECT_EQ(ReadWord(CurrentStore(), w[0]).IsCompleted(), !c.due);  // a readmitted word is to be learned again
    // The header has to follow the readmission, or it would still count a word that is to be
    // learned again.
    EXPECT_EQ(Header(list).CompletedCount, c.due ? 0 : 1);
}

// In months the day does not matter: words completed on 1 and on 31 January are both due on 1
// April and not on 31 March, and one of 31 December is due on 1 March, 60 days later. In days the
// exact distance counts.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ReadmissionTest,
    ::testing::Values(DueCase {2026, 1, 31, 2026, 3, 31, 0, false}, DueCase {2026, 1, 31, 2026, 4, 1, 0, true},
                      DueCase {2026, 1, 1, 2026, 3, 31, 0, false}, DueCase {2026, 1, 1, 2026, 4, 1, 0, true},
                      DueCase {2025, 12, 31, 2026, 2, 28, 0, false}, DueCase {2025, 12, 31, 2026, 3, 1, 0, true},
                      DueCase {2026, 5, 1, 2026, 5, 10, 10, false}, DueCase {2026, 5, 1, 2026, 5, 11, 10, true},
                      // Across the daylight-saving changes of both hemispheres (Auckland: 5 April and 27 September
                      // 2026; Los Angeles: 8 March and 1 November 2026).
                      DueCase {2026, 1, 5, 2026, 4, 5, 0, true}, DueCase {2026, 7, 1, 2026, 9, 30, 0, false},
                      DueCase {2026, 7, 1, 2026, 10, 1, 0, true}, DueCase {2025, 12, 8, 2026, 3, 8, 0, true},
                      DueCase {2026, 8, 31, 2026, 10, 31, 0, false}, DueCase {2026, 8, 31, 2026, 11, 1, 0, true},
                      DueCase {2026, 3, 31, 2026, 4, 10, 10, true}, DueCase {2026, 10, 25, 2026, 11, 4, 10, true}));

// The review tests are also run under far time zones: make sure the zone asked for is the one in use.
TEST(ReviewTimeZone, IsTheOneAsked)
{
    const char *zone = std::getenv("TZ");
    if (!zone) GTEST_SKIP() << "no TZ set";
    // The moment half a day earlier is chosen because the two zones then show different dates. A
    // clock left on UTC would give the 15th and fail the Auckland check.
    const std::int64_t noonUtc = 1784203200;                                     // 2026-07-16 12:00 UTC
    const CalendarTime local = SystemClock().Local(noonUtc - 12 * 3600 - 1800);  // 23:30 UTC the day before
    if (std::string(zone) == "Pacific/Auckland") EXPECT_EQ(local.day, 16);       // 11:30 there
    if (std::string(zone) == "America/Los_Angeles") EXPECT_EQ(local.day, 15);    // 16:30 there
}

// The review: once the interval has passed, every exercise asks the word again, and passing them
// all graduates it with a new completion time; its scores stay.
TEST_F(LearningListTest, AReviewedWordIsAskedAgainAndGraduatesAnew)
{
    // Both rounds run in the same store, which is why the word files get different names in each.
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "with room" : "without room");
        const auto [list, w] = MakeList(3, 1, room ? u"Room" : u"Full");
        const auto [other, ow] = MakeList(1, 1, room ? u"OtherRoom" : u"OtherFull");
        AddWordToList(CurrentStore(), other, w[0]);  // shared: both completed counts follow it
        AdjustListCount(CurrentStore(), w[0], 1);
        clock.now = FakeClock::At(2026, 1, 10);
        // Gives exercise 1 a score of 4, to show later that the review clears the done flags but
        // not the scores.
        AddCorrectCount(CurrentStore(), w[0], 1, 4);
        MarkDoneInAll(w[0]);
        CheckCompletedWords(CurrentStore(), list);  // w[1] takes its place
        EXPECT_EQ(Header(other).CompletedCount, 1);
        // With size 2 there is a free place beside w[1]. In the other round w[1] holds the only
        // one.
        if (room) {
            ListHeader h = Header(list);
            h.WindowSize = 2;
            WriteListHeader(CurrentStore(), list, h);
        }
        // January plus three calendar months: the registry load finds w[0] due.
        clock.now = FakeClock::At(2026, 4, 10);
        LoadListRegistry(CurrentStore());
        const WordRecord back = ReadWord(CurrentStore(), w[0]);
        // Readmission does not push anyone out: without room the word waits, but it is no longer
        // completed.
        EXPECT_EQ(back.LearningState, room ? StateInWindow : StateWaiting);
        // All twenty flags are cleared, DoneCompleted among them; one left over would let the word
        // graduate without being asked there.
        EXPECT_EQ(back.ExerciseDone, (std::array<std::int32_t, 20> {}));
        EXPECT_EQ(back.CorrectCount[1], 4);
        EXPECT_EQ(Header(list).CompletedCount, 0);
        EXPECT_EQ(Header(other).CompletedCount, 0);
        CheckCompletedWords(CurrentStore(), list);  // not done in any exercise: it stays
        EXPECT_FALSE(ReadWord(CurrentStore(), w[0]).IsCompleted());

        if (!room) {
            // Waiting, it comes in at the next refill, as it is no longer completed.
            MarkDoneInAll(w[1]);
            CheckCompletedWords(CurrentStore(), list);
            // w[0] and w[2] are both waiting for the one place, and w[0] comes first in member
            // order.
            EXPECT_EQ(ReadWord(CurrentStore(), w[0]).LearningState, StateInWindow);
        }
        clock.now = FakeClock::At(2026, 4, 20);
        MarkDoneInAll(w[0]);
        CheckCompletedWords(CurrentStore(), list);
        // The new time replaces that of January, so the next interval starts from 20 April.
        EXPECT_EQ(ReadWord(CurrentStore(), w[0]).LearningState, FakeClock::At(2026, 4, 20));
        EXPECT_EQ(Header(other).CompletedCount, 1);
        // Checks the whole store after each round, so a wrong count is reported under the round
        // that caused it.
        for (const auto &p : VerifyStore(Root())) ADD_FAILURE() << p;
    }
}

TEST_F(LearningListTest, TheStartReadsNoRecordWhileNothingCanBeDue)
{
    const auto [list, w] = MakeList(3, 1);
    clock.now = FakeClock::At(2026, 1, 10);
    // The only completion so far. It cannot come due before April, which is what lets the starts
    // before that skip the records.
    GraduateWord(CurrentStore(), list, w[0]);
    LoadListRegistry(CurrentStore());
    // A record the start would have to read is cut short: reading it would end the program.
    const auto record = *binio::ReadFile(WordRecordPath(CurrentStore(), w[2]));
    // A whole record has 2332 bytes. w[2] is a waiting member, so a pass over the members would
    // come across it.
    std::filesystem::resize_file(WordRecordPath(CurrentStore(), w[2]), 1000);
    clock.now = FakeClock::At(2026, 3, 10);
    EXPECT_NO_THROW(LoadListRegistry(CurrentStore()));
    // Put back before the steps below, which do make the start read the members.
    binio::WriteNewFile(WordRecordPath(CurrentStore(), w[2]), record);
    // A completed word held by no word file, completed long ago, joins one: it is due at once.
    const std::int32_t old = AddWord(-1, u"alt");
    // State and flag are set by hand, as a word outside any word file cannot graduate from one.
    SetLearningState(CurrentStore(), old, static_cast<std::int32_t>(FakeClock::At(2025, 1, 1)), 0);
    SetExerciseDone(CurrentStore(), old, DoneCompleted, 1);
    LoadListRegistry(CurrentStore());  // the pass sees only members: the bound is January 2026 again
    // Joining has to move the bound back to January 2025. If it stayed at January 2026, the next
    // load would skip the records and miss the word.
    AddWordToList(CurrentStore(), list, old);
    AdjustListCount(CurrentStore(), old, 1);
    LoadListRegistry(CurrentStore());
    EXPECT_FALSE(ReadWord(CurrentStore(), old).IsCompleted());
    // The earlier pass must have kept the January completion in its bound, so that w[0] is still
    // found once April has come.
    clock.now = FakeClock::At(2026, 4, 10);
    LoadListRegistry(CurrentStore());
    EXPECT_FALSE(ReadWord(CurrentStore(), w[0]).IsCompleted());
}

TEST_F(LearningListTest, BrokenCountsEndTheProgram)
{
    // The store is damaged on purpose here, so the closing check is turned off.
    verifyAtEnd = false;
    const auto [list, w] = MakeList(4, 2);
    ListHeader h = Header(list);
    // Two words are in state 0 while the header claims one.
    h.WindowCount = 1;  // a damaged count
    WriteListHeader(CurrentStore(), list, h);
    try {
        // A return without the exception runs into FAIL. Going on with a wrong count would write
        // it further into the headers.
        SetWindowSize(CurrentStore(), list, 3);
        FAIL();
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.info.message, "Internal Error 32: LW Size mismatch!!!\nPlease contact Brixel Software.");
        EXPECT_EQ(e.info.icon, FatalIcon::Warning);
        EXPECT_EQ(e.info.exitCode, 0);
    }

    const auto [other, count] = CreateList(CurrentStore(), u"Other", 0, 1, 0);
    AddWordToList(CurrentStore(), other, w[0]);
    AdjustListCount(CurrentStore(), w[0], 1);
    h = Header(other);
    // w[0] is in the learning list and a member of this word file, so the count should be at least
    // 1. From 0 there is nothing to take off.
    h.WindowCount = 0;
    WriteListHeader(CurrentStore(), other, h);
    try {
        CountWindowExit(CurrentStore(), w[0], list);
        FAIL();
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.info.message, "This should not happen!\n\nLW account error.\n\nPlease contact Brixel Software.");
        EXPECT_EQ(e.info.caption, "Vokabo");
        EXPECT_EQ(e.info.exitCode, 0);
    }
}

// The count goes by entries and not by words. With w[1] held twice the list has w[0] and two
// entries of w[1], 3 at a size of 2.
TEST_F(LearningListTest, AWordHeldTwiceKeepsTheCountsRight)
{
    const auto [list, w] = MakeList(3, 1);
    AddWordToList(CurrentStore(), list, w[1]);
    AdjustListCount(CurrentStore(), w[1], 1);
    SetWindowSize(CurrentStore(), list, 2);  // w[1] enters: two entries in the list
    EXPECT_EQ(Header(list).WindowCount, 3);
    GraduateWord(CurrentStore(), list, w[1]);
    // The graduation takes off both entries, 3 - 2 = 1, and that leaves one place of the two for
    // w[2].
    EXPECT_EQ(Header(list).WindowCount, 2);  // w[0] and the newcomer w[2]
}

TEST_F(LearningListTest, MessagesGoToTheHost)
{
    ShowListPassedMessage(CurrentStore());
    ShowWindowAnsweredMessage(CurrentStore());
    ASSERT_EQ(messages.size(), 2u);
    // Searching back from position 0 can match only at the start, so this checks the opening words
    // and leaves the rest of the message free.
    EXPECT_EQ(messages[0].rfind("All Words in this List have successfully passed", 0), 0u);
    EXPECT_EQ(messages[1].rfind("All Words in the Learning List have successfully", 0), 0u);
}

}  // namespace
