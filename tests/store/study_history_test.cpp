// The study history: what is appended where, a torn tail, a missing file, a deleted word, a
// history that cannot be written, and the check and repair.
#include "binary_io.h"
#include "store.h"
#include "store_check.h"
#include "store_fixture.h"
#include "study_history.h"

#include <filesystem>
#include <fstream>

namespace {

// Runs the append-only log of study events through the store and then judges it from the file
// alone. Answers, showings, imports, resets and graduations go in through the store's recording
// calls, and the reading helpers take just the data folder, so they see what reached the disk.
// Damage is made by writing bytes straight into the file, after which reading, checking and
// repairing must agree on what is left. The history has to be closed before the base teardown and
// before a test edits a file that the store has written to. The last test needs no store and
// covers the byte form of a single record.
class StudyHistoryTest : public StoreTest {
protected:
    void TearDown() override
    {
        CloseStudyHistory(CurrentStore());
        StoreTest::TearDown();
    }

    std::string Path() const { return Root() + HistoryFile; }
    std::vector<HistoryRecord> Records() const { return ReadStudyHistory(Root()).records; }

    // Bypasses the history code to fake damage. The stream is a temporary, so it is flushed and
    // closed at the end of the statement and the next read sees the bytes.
    void AppendBytes(const std::string &bytes) const
    {
        std::ofstream(Path(), std::ios::binary | std::ios::app) << bytes;
    }

    std::vector<StoreProblem> HistoryProblems() const
    {
        // The list starts empty and only the history check fills it, so its size is the number of
        // history problems and nothing else in the store counts.
        std::vector<StoreProblem> problems;
        AddHistoryProblems(Root(), problems);
        return problems;
    }
};

TEST_F(StudyHistoryTest, AnswersReadBackInOrderAndSurviveATornTail)
{
    // A fixed clock gives all three records the same time, so they can be compared as whole
    // values.
    clock.now = 1750000000;
    RecordAnswer(CurrentStore(), 4, 10, 1, true);
    RecordAnswer(CurrentStore(), 4, 11, 5, false);
    RecordShown(CurrentStore(), -1, 12);
    ASSERT_TRUE(SyncStudyHistory(CurrentStore()));
    EXPECT_EQ(std::filesystem::file_size(Path()), HistoryHeaderSize + 3 * HistoryRecordSize);
    const auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    // The call takes list 4 and then word 10, while the record holds the word before the list.
    EXPECT_EQ(records[0], (HistoryRecord {1750000000, 10, 4, 0, 0, HistoryKind::Answer, 1, true}));
    EXPECT_EQ(records[1], (HistoryRecord {1750000000, 11, 4, 0, 0, HistoryKind::Answer, 5, false}));
    EXPECT_EQ(records[2], (HistoryRecord {1750000000, 12, -1, 0, 0, HistoryKind::Shown, 0, false}));

    // A program killed inside a write leaves part of a record: it is not read, the check names
    // it, and the next program cuts it before it appends.
    CloseStudyHistory(CurrentStore());
    // Seven bytes are fewer than one record. None of them is zero, because the conversion from a
    // literal to a string would stop at the first zero byte.
    AppendBytes("\x01\x02\x03\x04\x05\x06\x07");
    const HistoryRead torn = ReadStudyHistory(Root());
    EXPECT_EQ(torn.records.size(), 3u);
    EXPECT_EQ(torn.tornBytes, 7u);
    ASSERT_EQ(HistoryProblems().size(), 1u);
    // Recording after a close opens the history again. The new answer must become the fourth
    // record with no torn bytes left; written behind the seven stray bytes, it would not start on
    // a record boundary.
    RecordAnswer(CurrentStore(), 4, 13, 2, true);
    ASSERT_TRUE(SyncStudyHistory(CurrentStore()));
    const HistoryRead after = ReadStudyHistory(Root());
    EXPECT_EQ(after.tornBytes, 0u);
    ASSERT_EQ(after.records.size(), 4u);
    EXPECT_EQ(after.records[3].word, 13);
}

TEST_F(StudyHistoryTest, RepairCutsATornTailAndDropsDamagedRecords)
{
    RecordAnswer(CurrentStore(), 1, 1, 1, true);
    RecordAnswer(CurrentStore(), 1, 2, 1, true);
    RecordAnswer(CurrentStore(), 1, 3, 1, false);
    CloseStudyHistory(CurrentStore());
    {
        // Opening for both reading and writing keeps the content; an output stream alone would
        // empty the file.
        std::fstream f(Path(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(HistoryHeaderSize + HistoryRecordSize + 4));  // the second record's word
        // Word 2 is stored in bytes of 0 and 2, so 0x7f is sure to change the one it replaces, and
        // the record no longer passes its check.
        f.put('\x7f');
    }
    AppendBytes("\x01\x02");
    EXPECT_EQ(ReadStudyHistory(Root()).badRecords, 1u);
    // The damaged record and the two torn bytes are reported separately, which makes two problems.
    EXPECT_EQ(HistoryProblems().size(), 2u);

    const auto changes = RepairStore(Root());
    EXPECT_NE(
        std::find_if(changes.begin(), changes.end(), [](const std::string &c) { return c.starts_with(HistoryFile); }),
        changes.end());
    const HistoryRead mended = ReadStudyHistory(Root());
    EXPECT_TRUE(HistoryProblems().empty());
    // The damaged record was in the middle, so the repair has to close the gap: words 1 and 3
    // remain, in their old order.
    ASSERT_EQ(mended.records.size(), 2u);
    EXPECT_EQ(mended.records[0].word, 1);
    EXPECT_EQ(mended.records[1].word, 3);
    EXPECT_TRUE(CheckStore(Root()).empty());
}

TEST_F(StudyHistoryTest, AFileThatIsNoHistoryIsLeftAloneAndReported)
{
    std::ofstream(Path(), std::ios::binary) << "notes of the learner, not a history";
    RecordAnswer(CurrentStore(), 1, 1, 1, true);
    // Recording returns nothing to test here, so the failure is looked for at the sync, as a false
    // result and one message.
    EXPECT_FALSE(SyncStudyHistory(CurrentStore()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("data/history.log: it is not a study history"), std::string::npos);
    EXPECT_EQ(ReadStudyHistory(Root()).problem, "is not a study history");
    // Repair moves a foreign file to the damaged folder instead of cutting it to fit. The store is
    // then without a history, which the check accepts.
    const auto changes = RepairStore(Root());
    EXPECT_TRUE(std::filesystem::exists(Root() + "damaged/history.log"));
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_TRUE(CheckStore(Root()).empty());
}

TEST_F(StudyHistoryTest, AStoreWithoutHistoryWorksAsBefore)
{
    const auto [list, w] = MakeList(6, 3);
    // Changing a word's counts writes no history; the file appears only once an event is recorded.
    AddAskedCount(CurrentStore(), w[0], 1, 1);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    const HistoryRead h = ReadStudyHistory(Root());
    EXPECT_FALSE(h.exists);
    EXPECT_TRUE(h.records.empty());
    // A missing file is a normal state: it reads as no records and no problem, and syncing it
    // succeeds.
    EXPECT_TRUE(h.problem.empty());
    EXPECT_TRUE(SyncStudyHistory(CurrentStore()));
    EXPECT_TRUE(HistoryProblems().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(StudyHistoryTest, GraduationAndReadmissionAreRecordedWithTheListSize)
{
    const auto [list, w] = MakeList(8, 3);
    MarkDoneInAll(w[1]);
    clock.now = FakeClock::At(2026, 1, 31);
    CheckCompletedWords(CurrentStore(), list);
    // Sixty days after the graduation the word is due for review, which produces the second
    // record.
    clock.now = FakeClock::At(2026, 4, 1);
    ReadmitDueWords(CurrentStore(), list);
    ASSERT_TRUE(SyncStudyHistory(CurrentStore()));
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The 3 agrees with the learning-list size given to MakeList, not with the 8 members. The
    // event belongs to no single exercise, hence NoExercise.
    EXPECT_EQ(records[0], (HistoryRecord {static_cast<std::uint32_t>(FakeClock::At(2026, 1, 31)), w[1], list, 3, 0,
                                          HistoryKind::Graduated, NoExercise, false}));
    EXPECT_EQ(records[1].kind, HistoryKind::Readmitted);
    EXPECT_EQ(records[1].word, w[1]);
    EXPECT_EQ(records[1].a, 3);  // the list was full: the word waits
}

TEST_F(StudyHistoryTest, ResetAndImportRecordEveryWordWithThePastCounts)
{
    const auto [list, w] = MakeList(2, 2);
    WordRecord r = ReadWord(CurrentStore(), w[0]);
    // The asked counts are spread over two exercises, so the import has to add them up: 7 + 3 = 10
    // asked and 5 correct. The Completed flag becomes the closing true of the record.
    r.AskedCount[1] = 7;
    r.AskedCount[4] = 3;
    r.CorrectCount[1] = 5;
    r.ExerciseDone[DoneCompleted] = 1;
    WriteWord(CurrentStore(), r, w[0]);
    RecordImport(CurrentStore(), list, w);
    RecordReset(CurrentStore(), list, {w[1]});
    // No sync comes first, so the records must be readable from the file as soon as they are
    // recorded.
    const auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (HistoryRecord {static_cast<std::uint32_t>(clock.now), w[0], list, 10, 5,
                                          HistoryKind::Imported, NoExercise, true}));
    EXPECT_EQ(records[1], (HistoryRecord {static_cast<std::uint32_t>(clock.now), w[1], list, 0, 0,
                                          HistoryKind::Imported, NoExercise, false}));
    EXPECT_EQ(records[2], (HistoryRecord {static_cast<std::uint32_t>(clock.now), w[1], list, 2, 0, HistoryKind::Reset,
                                          NoExercise, false}));
    verifyAtEnd = false;  // the Completed flag was set by hand
}

TEST_F(StudyHistoryTest, ADeletedWordKeepsItsHistory)
{
    const auto [list, w] = MakeList(3, 3);
    RecordAnswer(CurrentStore(), list, w[0], 1, true);
    RecordAnswer(CurrentStore(), list, w[1], 1, false);
    RecordAnswer(CurrentStore(), list, w[0], 4, false);
    DeleteWord(CurrentStore(), w[0]);
    // Filtering by word leaves two of the three records, still in the order they were written,
    // although the word's own record has been deleted.
    const auto mine = WordHistory(Records(), w[0]);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].exercise, 1);
    EXPECT_EQ(mine[1].exercise, 4);
}

TEST_F(StudyHistoryTest, AHistoryThatCannotBeWrittenIsToldOnceAndStopsNothing)
{
    std::filesystem::create_directory(Path());  // no file can be opened there
    const auto [list, w] = MakeList(3, 3);
    RecordAnswer(CurrentStore(), list, w[0], 1, true);
    AddAskedCount(CurrentStore(), w[0], 1, 1);
    RecordAnswer(CurrentStore(), list, w[1], 1, true);
    // The score is stored even though the history could not take the answers.
    EXPECT_EQ(ReadWord(CurrentStore(), w[0]).AskedCount[1], 1);
    EXPECT_FALSE(SyncStudyHistory(CurrentStore()));
    // Two answers failed, yet they share one message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with(HistoryWriteFailedMessage));
    EXPECT_NE(messages[0].find("data/history.log: Is a directory"), std::string::npos);
    // Told once per sync, not again while nothing new failed.
    EXPECT_TRUE(SyncStudyHistory(CurrentStore()));
    EXPECT_EQ(messages.size(), 1u);
    // The directory must go before the teardown, which would otherwise find it where the history
    // file belongs.
    std::filesystem::remove(Path());
}

// The reader takes the file in blocks of many records: records, damaged ones and a torn tail
// are found wherever the blocks' edges fall.
TEST_F(StudyHistoryTest, BlockReadsFindWhatRecordByRecordReadingFinds)
{
    constexpr std::size_t Block = 32768;  // the reader's records per block
    struct Case {
        std::size_t records;
        std::vector<std::size_t> damaged;
        std::size_t torn;
    };
    // The cases sit on the block edges: 65536 records end exactly on one, damage at 32767 and
    // 32768 hits the last record of one block and the first of the next, and 65540 is the last
    // record of a short third block. They lose their point if the reader's block size changes and
    // Block does not.
    const std::vector<Case> cases = {
        {0, {}, 0},
        {0, {}, 9},
        {2 * Block, {}, 0},
        {2 * Block, {Block - 1, Block}, 19},
        {2 * Block + 5, {0, Block + 3, 2 * Block + 4}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, torn " << c.torn);
        binio::Bytes bytes = HistoryHeaderBytes();
        bytes.resize(HistoryHeaderSize + c.records * HistoryRecordSize + c.torn, 0x33);
        std::vector<HistoryRecord> expected;
        for (std::size_t i = 0; i < c.records; ++i) {
            // Several fields depend on i, so a skipped, repeated or shifted record shows up. For i
            // = 7 the time is 1700000007, the word 7, the exercise 1 and the answer wrong.
            const HistoryRecord r {static_cast<std::uint32_t>(1700000000 + i),
                                   static_cast<std::int32_t>(i),
                                   2,
                                   0,
                                   0,
                                   HistoryKind::Answer,
                                   static_cast<std::uint8_t>(i % 6),
                                   i % 2 == 0};
            std::uint8_t *at = bytes.data() + HistoryHeaderSize + i * HistoryRecordSize;
            EncodeHistoryRecord(r, at);
            // One flipped bit spoils the record without changing its length, so the reader must
            // drop just that one and stay aligned for those after it.
            if (std::find(c.damaged.begin(), c.damaged.end(), i) != c.damaged.end())
                at[3] ^= 0x40;
            else
                expected.push_back(r);
        }
        ASSERT_TRUE(binio::WriteFileAtomic(Path(), bytes));
        std::size_t visited = 0;
        const HistoryRead scan = ScanStudyHistory(Root(), [&](const HistoryRecord &r) {
            // This assertion leaves only the callback, not the test. The scan goes on, but
            // expected is never indexed past its end.
            ASSERT_LT(visited, expected.size());
            EXPECT_EQ(r, expected[visited]);
            ++visited;
        });
        EXPECT_EQ(visited, expected.size());
        // The scan hands records to the callback and keeps none itself, unlike ReadStudyHistory.
        EXPECT_TRUE(scan.records.empty());
        EXPECT_EQ(scan.badRecords, c.damaged.size());
        EXPECT_EQ(scan.tornBytes, c.torn);
        EXPECT_EQ(scan.problem, "");
        EXPECT_EQ(Records(), expected);
    }
}

TEST(HistoryRecordBytes, RoundTripAndCheckByte)
{
    // The values lie near the ends of their ranges: a time just below the 32-bit limit, a negative
    // list and 65534. A field narrowed or read with the wrong sign would not compare equal.
    const HistoryRecord r {0xFFFFFFF0u, 123456, -1, 65534, 17, HistoryKind::Imported, NoExercise, true};
    std::uint8_t b[HistoryRecordSize];
    EncodeHistoryRecord(r, b);
    EXPECT_EQ(DecodeHistoryRecord(b), r);
    const std::uint8_t zeros[HistoryRecordSize] = {};
    // A zero-filled stretch of file must not pass as a valid record.
    EXPECT_FALSE(DecodeHistoryRecord(zeros));
    b[5] ^= 1;
    EXPECT_FALSE(DecodeHistoryRecord(b));
}

}  // namespace
