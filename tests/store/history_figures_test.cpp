// The progress figures of small histories whose answers are known.
#include "history_figures.h"
#include "store.h"
#include "store_fixture.h"

#include <functional>
#include <random>

namespace {

// Wednesday 11 March 2026, noon UTC; its week starts on Monday the 9th.
const std::int64_t Now = FakeClock::At(2026, 3, 11) + 12 * 3600;

// Counts back from midnight of 11 March rather than from Now, so hour is the time of day on the
// day reached: DaysAgo(1) is 10 March at 10:00. The hours used below, 10 and 11, lie before noon,
// so today's records are not ahead of the clock.
std::uint32_t DaysAgo(int days, int hour = 10)
{
    return static_cast<std::uint32_t>(FakeClock::At(2026, 3, 11) - std::int64_t {days} * 86400 + hour * 3600);
}

// Both count fields stay 0, since an answer carries no list size. Word and word file default to 1,
// so that a case names them only where the scope matters.
HistoryRecord Answer(std::uint32_t t, int exercise, bool right, std::int32_t word = 1, std::int32_t file = 1)
{
    return {t, word, file, 0, 0, HistoryKind::Answer, static_cast<std::uint8_t>(exercise), right};
}

// Builds a record of a change to the learning list: count goes where the size after the step is
// stored, and no exercise or result applies.
HistoryRecord Step(HistoryKind kind, std::uint32_t t, std::int32_t file, int count, std::int32_t word = 1)
{
    return {t, word, file, static_cast<std::uint16_t>(count), 0, kind, NoExercise, false};
}

// Holds its own checks as a function, so that a case looks only at the figures it is about.
struct Case {
    const char *name;
    std::vector<HistoryRecord> records;
    FigureInputs inputs;
    std::function<void(const StudyFigures &)> expect;
};

// Summing a whole series shows that nothing landed in a bucket which a case does not look at by
// index.
int Total(const std::vector<int> &v)
{
    int n = 0;
    for (int x : v) n += x;
    return n;
}

// The cases share one clock and hand records and inputs to ComputeFigures in memory. The checks
// are EXPECTs, so one failing case does not hide those after it.
TEST(HistoryFigures, SmallHistoriesGiveKnownFigures)
{
    FakeClock clock;
    clock.now = Now;
    // The lambdas turn this into an index by taking off f.firstDay, the day that answersPerDay[0]
    // stands for.
    const std::int32_t today = DayNumber({2026, 3, 11});
    FigureInputs fileOne;
    fileOne.scope = {1, {5, 6}};

    const std::vector<Case> cases = {
        {"empty history",
         {},
         {},
         [&](const StudyFigures &f) {
             EXPECT_EQ(f.today, today);
             EXPECT_EQ(f.streak, 0);
             EXPECT_EQ(Total(f.answersPerDay), 0);
             EXPECT_EQ(f.graduatedCumulative.back(), 0);
             // A week with no known size holds -1, which keeps it apart from a learning list that
             // has run down to 0.
             EXPECT_EQ(f.learningListSize, std::vector<int>(PastWeeks, -1));
             EXPECT_EQ(Total(f.dueWeeks), 0);
         }},
        {"streak up to today over two days, then a gap",
         {Answer(DaysAgo(4), 1, true), Answer(DaysAgo(2), 1, true), Answer(DaysAgo(1), 2, false),
          Answer(DaysAgo(0), 3, true), Answer(DaysAgo(0, 11), 3, true)},
         {},
         [&](const StudyFigures &f) {
             // Days 0, -1 and -2 have answers and day -3 has none, so the count stops at 3 and
             // does not get to day -4. Yesterday's wrong answer counts as study too.
             EXPECT_EQ(f.streak, 3);
             EXPECT_EQ(f.answersPerDay[static_cast<std::size_t>(today - f.firstDay)], 2);
             EXPECT_EQ(f.answersPerDay[static_cast<std::size_t>(today - 4 - f.firstDay)], 1);
             EXPECT_EQ(f.answersPerDay[static_cast<std::size_t>(today - 3 - f.firstDay)], 0);
             EXPECT_EQ(Total(f.answersPerDay), 5);
         }},
        {"a streak still stands before today's first answer",
         {Answer(DaysAgo(1), 1, true), Answer(DaysAgo(2), 1, true)},
         {},
         [](const StudyFigures &f) { EXPECT_EQ(f.streak, 2); }},
        {"answers older than a year leave the heat map but not the accuracy window's past",
         {Answer(DaysAgo(400), 1, true), Answer(DaysAgo(370), 1, true)},
         {},
         [](const StudyFigures &f) {
             EXPECT_EQ(Total(f.answersPerDay), 0);
             EXPECT_EQ(f.streak, 0);
             // The record count does not depend on age: both answers show here although no day
             // bucket takes them.
             EXPECT_EQ(f.records, 2u);
         }},
        {"graduations per week, cumulative from before the window",
         {Step(HistoryKind::Graduated, DaysAgo(500), 1, 5), Step(HistoryKind::Graduated, DaysAgo(8), 1, 5),
          Step(HistoryKind::Graduated, DaysAgo(1), 1, 5), Step(HistoryKind::Graduated, DaysAgo(0), 1, 4)},
         {},
         [](const StudyFigures &f) {
             // Weeks run from Monday: days 0 and -1 (11 and 10 March) fall in this one, day -8 (3
             // March) in the one before.
             EXPECT_EQ(f.graduatedPerWeek[PastWeeks - 1], 2);
             EXPECT_EQ(f.graduatedPerWeek[PastWeeks - 2], 1);
             // The graduation 500 days back has no week of its own but is the starting sum, so the
             // series goes from 1 to 2 last week and 4 now.
             EXPECT_EQ(f.graduatedCumulative.front(), 1);
             EXPECT_EQ(f.graduatedCumulative[PastWeeks - 2], 2);
             EXPECT_EQ(f.graduatedCumulative.back(), 4);
         }},
        {"learning-list size: the last count of each word file at each week's end",
         {Step(HistoryKind::Graduated, DaysAgo(20), 1, 5), Step(HistoryKind::Reset, DaysAgo(15), 2, 10),
          Step(HistoryKind::Graduated, DaysAgo(9), 1, 4), Step(HistoryKind::Readmitted, DaysAgo(8), 1, 3)},
         {},
         [](const StudyFigures &f) {
             // Weeks end on Sunday: 3 weeks ago (day -20 in the week of Monday the 16th Feb).
             EXPECT_EQ(f.learningListSize[PastWeeks - 5], -1);
             EXPECT_EQ(f.learningListSize[PastWeeks - 4], 5);
             // Word file 1 still stands at its 5, and word file 2 adds its 10 on day -15.
             EXPECT_EQ(f.learningListSize[PastWeeks - 3], 15);
             // Days -9 and -8 are both in the week of 2 March. The later count of word file 1, 3,
             // replaces the 4, and 3 + 10 gives 13.
             EXPECT_EQ(f.learningListSize[PastWeeks - 2], 13);
             // No record falls in this week, so the last sum carries on.
             EXPECT_EQ(f.learningListSize[PastWeeks - 1], 13);
         }},
        {"the size known now is this week's",
         {Step(HistoryKind::Graduated, DaysAgo(9), 1, 4)},
         {{}, {}, 7},
         [](const StudyFigures &f) { EXPECT_EQ(f.learningListSize.back(), 7); }},
        {"accuracy: first-try right of answered, per exercise and month; cards are not answers",
         {Answer(DaysAgo(0), 1, true),
          Answer(DaysAgo(1), 1, true),
          Answer(DaysAgo(2), 1, false),
          Answer(DaysAgo(40), 5, true),
          {DaysAgo(0), 1, 1, 0, 0, HistoryKind::Shown, 0, false}},
         {},
         [](const StudyFigures &f) {
             // The first index is the exercise number less one, and the second ends with the
             // current month. Days 0 to -2 are all in March: three asked, two of them right.
             EXPECT_EQ(f.accuracy[0][AccuracyMonths - 1].asked, 3);
             EXPECT_EQ(f.accuracy[0][AccuracyMonths - 1].right, 2);
             EXPECT_EQ(f.accuracy[4][AccuracyMonths - 3].asked, 1);  // 40 days back: January
             EXPECT_EQ(f.accuracy[4][AccuracyMonths - 3].right, 1);
             // The shown card is the fifth: it counts as activity of its day although accuracy
             // leaves it out.
             EXPECT_EQ(Total(f.answersPerDay), 5);
         }},
        {"reviews due three calendar months after completion, overdue in this week",
         {},
         {{},
          {static_cast<std::int32_t>(FakeClock::At(2025, 12, 2)), static_cast<std::int32_t>(FakeClock::At(2026, 1, 31)),
           static_cast<std::int32_t>(FakeClock::At(2026, 1, 1)), static_cast<std::int32_t>(FakeClock::At(2026, 3, 10)),
           static_cast<std::int32_t>(FakeClock::At(2026, 9, 10))}},
         [](const StudyFigures &f) {
             // Due 1 March (overdue), 1 April twice (Wednesday: week of 30 March, 3 weeks on), 1 June (12 weeks on).
             EXPECT_EQ(f.dueWeeks[0], 1);
             // Completion on 1 and on 31 January comes due on the same 1 April, since months are
             // counted and not days.
             EXPECT_EQ(f.dueWeeks[3], 2);
             EXPECT_EQ(f.dueWeeks[12], 1);
             EXPECT_EQ(Total(f.dueWeeks), 4);  // December 2026 is beyond six months
         }},
        {"imported words bring their past counts as a bucket of their own",
         {{DaysAgo(3), 7, 2, 12, 9, HistoryKind::Imported, NoExercise, true},
          {DaysAgo(3), 8, 2, 4, 1, HistoryKind::Imported, NoExercise, false},
          {DaysAgo(3), 9, 2, 0, 0, HistoryKind::Imported, NoExercise, false}},
         {},
         [](const StudyFigures &f) {
             // In an Imported record the two counts hold asked and right, and the flag marks a
             // completed word. The record with 0 asked adds no word, which leaves two: 12 + 4
             // asked and 9 + 1 right.
             EXPECT_EQ(f.before.words, 2);
             EXPECT_EQ(f.before.asked, 16);
             EXPECT_EQ(f.before.right, 10);
             EXPECT_EQ(f.before.completed, 1);
             EXPECT_EQ(f.streak, 0);
         }},
        {"one word file: its own records and unattributed ones of its members",
         {Answer(DaysAgo(0), 1, true, 5, 1),
          Answer(DaysAgo(0), 1, true, 5, 2),
          {DaysAgo(0), 6, -1, 0, 0, HistoryKind::Shown, 0, false},
          {DaysAgo(0), 7, -1, 0, 0, HistoryKind::Shown, 0, false}},
         fileOne,
         [&](const StudyFigures &f) {
             // Word 5 is a member, but its record for word file 2 stays out: membership decides
             // only where a record names no word file (-1). So word 6 counts and word 7 does not.
             EXPECT_EQ(f.records, 2u);
             EXPECT_EQ(f.answersPerDay[static_cast<std::size_t>(today - f.firstDay)], 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.expect(ComputeFigures(c.records, c.inputs, clock));
    }
}

TEST(HistoryFigures, CalendarDaysAndWeeks)
{
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    // 10957 days to 1 January 2000, then 31 + 29: the value needs 29 February 2000 to exist.
    EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
    // Goes to a date and back around the awkward spots: -1 is 31 December 1969, 59 is 1 March
    // 1970, 11016 is 29 February 2000 and 20523 is the 11 March 2026 used above.
    for (const std::int32_t day : {-1, 0, 59, 11016, 20523, 40000}) {
        const CalendarTime d = DateOfDay(day);
        EXPECT_EQ(DayNumber(d), day);
    }
    EXPECT_EQ(DayText(WeekStart(DayNumber({2026, 3, 11}))), "2026-03-09");
    // A Monday is its own week start, while Sunday the 8th still belongs to the week begun on the
    // 2nd.
    EXPECT_EQ(DayText(WeekStart(DayNumber({2026, 3, 9}))), "2026-03-09");
    EXPECT_EQ(DayText(WeekStart(DayNumber({2026, 3, 8}))), "2026-03-02");
}

// The figures of a data folder (history read block by block, word states read on several
// threads) against those of the same records and states handed over whole.
class FiguresOfAStoreTest : public StoreTest {
protected:
    // The history is closed first, before the base class takes down its part of the fixture.
    void TearDown() override
    {
        CloseStudyHistory(CurrentStore());
        StoreTest::TearDown();
    }

    // Gathers, one word after another, what FiguresForWordFile has to find out by itself, so the
    // two results come by separate routes. A wordFile of -1 stands for the whole folder and leaves
    // the review settings at their FigureInputs defaults.
    FigureInputs InputsOf(std::int32_t wordFile)
    {
        FigureInputs in;
        in.scope.wordFile = wordFile;
        std::vector<std::int32_t> words = WordIds(CurrentStore());
        if (wordFile >= 0) {
            const ListHeader h = Header(wordFile);
            in.learningListNow = h.WindowCount;
            in.reviewInterval = h.ReviewInterval;
            in.reviewInDays = h.ReviewInDays != 0;
            words = ReadListMembers(CurrentStore(), wordFile);
            std::sort(words.begin(), words.end());
            in.scope.members = words;
        } else {
            // Has to be set before the loop adds to it: an input left at its default means that
            // the size is unknown, as the empty history above shows with -1.
            in.learningListNow = 0;
        }
        for (const std::int32_t w : words) {
            const std::int32_t state = ReadLearningState(CurrentStore(), w);
            // The state of a completed word is its completion time, so it goes in as it is.
            if (IsCompletedState(state)) in.completionTimes.push_back(state);
            // For one word file the header's WindowCount is already in; counting the states as
            // well would double it.
            if (wordFile < 0 && state == StateInWindow) ++in.learningListNow;
        }
        return in;
    }
};

TEST_F(FiguresOfAStoreTest, AGeneratedHistoryGivesTheFiguresOfItsRecords)
{
    clock.now = Now;
    std::vector<std::int32_t> lists;
    std::vector<std::int32_t> words;
    for (const char16_t *name : {u"Tiere", u"Farben", u"Zahlen"}) {
        const auto [list, members] = MakeList(30, 5, name);
        lists.push_back(list);
        words.insert(words.end(), members.begin(), members.end());
    }
    // Some words completed over the past months (their reviews come due), some in the learning list.
    std::mt19937 random(7);
    // Takes 30 of the 90 words, with completion times from 0 to 199 days ago.
    for (std::size_t i = 0; i < words.size(); i += 3)
        ASSERT_TRUE(SetLearningState(CurrentStore(), words[i],
                                     static_cast<std::int32_t>(Now - static_cast<std::int64_t>(random() % 200) * 86400),
                                     0));
    // Indices 15, 36, 57 and 78 are multiples of 3 as well, so those words lose their completion
    // time here.
    for (std::size_t i = 1; i < words.size(); i += 7)
        ASSERT_TRUE(SetLearningState(CurrentStore(), words[i], StateInWindow, 0));
    verifyAtEnd = false;  // the states were set by hand, not by the word files' counts

    // Two years of records, several blocks of the reader's, with every kind, unattributed ones
    // among them, and a deleted word's.
    std::vector<HistoryRecord> records;
    auto t = static_cast<std::uint32_t>(Now - 730 * 86400);
    // Steps of 700 to 799 seconds keep the times rising and put more than 100 records into a day,
    // so the streak checked at the end finds no gap.
    for (int i = 0; i < 90000; ++i, t += 700 + random() % 100) {
        // One value past the last index is allowed and stands for the deleted word, id 9999.
        const std::size_t w = random() % (words.size() + 1);
        HistoryRecord r {t,
                         w < words.size() ? words[w] : 9999,
                         lists[random() % lists.size()],
                         0,
                         0,
                         HistoryKind::Answer,
                         static_cast<std::uint8_t>(random() % 7),
                         random() % 3 != 0};
        // Values 6 to 11 keep the answer built above, so about half of the records stay answers.
        switch (random() % 12) {
        case 0: r = {t, r.word, -1, 0, 0, HistoryKind::Shown, 0, false}; break;
        case 1:
            r = {t,          r.word, r.wordFile, static_cast<std::uint16_t>(random() % 6), 0, HistoryKind::Graduated,
                 NoExercise, false};
            break;
        case 2: r = {t, r.word, -1, UnknownCount, 0, HistoryKind::Graduated, NoExercise, false}; break;
        case 3:
            r = {t,          r.word, r.wordFile, static_cast<std::uint16_t>(random() % 6), 0, HistoryKind::Readmitted,
                 NoExercise, false};
            break;
        case 4: r = {t, r.word, r.wordFile, 5, 0, HistoryKind::Reset, NoExercise, false}; break;
        case 5: r = {t, r.word, r.wordFile, 9, 4, HistoryKind::Imported, NoExercise, random() % 2 == 0}; break;
        default: break;
        }
        records.push_back(r);
    }
    // The header comes first, then records of a fixed size, so record i starts at
    // HistoryHeaderSize + i * HistoryRecordSize. The resize makes room before the encoder writes
    // in place.
    binio::Bytes bytes = HistoryHeaderBytes();
    bytes.resize(HistoryHeaderSize + records.size() * HistoryRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i)
        EncodeHistoryRecord(records[i], bytes.data() + HistoryHeaderSize + i * HistoryRecordSize);
    ASSERT_TRUE(binio::WriteNewFile(Root() + HistoryFile, bytes));

    std::vector<std::int32_t> scopes = lists;
    scopes.push_back(-1);
    for (const std::int32_t scope : scopes) {
        SCOPED_TRACE(scope);
        const StudyFigures expected = ComputeFigures(records, InputsOf(scope), clock);
        const StudyFigures got = FiguresForWordFile(CurrentStore(), scope);
        // Guards against an empty match: two sets of zero figures would be equal and prove
        // nothing.
        EXPECT_GT(Total(got.dueWeeks), 0);
        EXPECT_GT(got.streak, 0);
        // Comparing the JSON text covers what FiguresJson writes in one check and prints both
        // sides on a failure.
        EXPECT_EQ(FiguresJson(got), FiguresJson(expected));
    }
}

}  // namespace
