// Word records and the word registry.
#include "binary_io.h"
#include "store_fixture.h"

#include <filesystem>

namespace {

using WordsTest = StoreTest;

TEST_F(WordsTest, IdentifiersAreNeverReused)
{
    const std::int32_t a = AddWord(-1);
    const std::int32_t b = AddWord(-1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    ASSERT_TRUE(Wrote(DeleteWord(b)));
    EXPECT_EQ(WordIds().size(), 1u);
    EXPECT_EQ(AddWord(-1), 3);

    // The registry on disk says the same after a reload.
    LoadWordRegistry();
    EXPECT_EQ(LastWordId(), 3);
    EXPECT_EQ(WordIds(), (std::vector<std::int32_t> {1, 3}));
}

TEST_F(WordsTest, CreateWordSetsStateAndIdentifier)
{
    WordRecord r;
    r.SetWord(u"Baum");
    r.LearningState = 0;
    r.WindowProgress = 4;
    r.WordId = 77;
    const std::int32_t id = CreateWord(r, -1);
    const WordRecord back = ReadWord(id);
    EXPECT_EQ(back.WordId, id);
    EXPECT_EQ(back.LearningState, -1);
    EXPECT_EQ(back.WindowProgress, 0);
    EXPECT_EQ(back.WordText(), u"Baum");
    EXPECT_EQ(std::filesystem::file_size(WordRecordPath(id)), 2332u);
}

TEST_F(WordsTest, DeleteWordRemovesItEverywhere)
{
    const auto [listA, wordsA] = MakeList(3, 3, u"A");
    const auto [listB, countB] = CreateList(u"B", 0, 1, 0);
    const std::int32_t shared = wordsA[1];
    AddWordToList(listB, shared);
    AdjustListCount(shared, 1);
    SetExerciseDone(shared, DoneCompleted, 1);
    RecountCompletedWherever(shared);
    for (bool example : {false, true}) binio::WriteNewFile(RecordingPath(shared, example), std::array<std::uint8_t, 4> {});

    ASSERT_TRUE(Wrote(DeleteWord(shared)));
    EXPECT_EQ(WordIds().size(), 2u);
    EXPECT_EQ(ReadListMembers(listA), (std::vector<std::int32_t> {wordsA[0], wordsA[2]}));
    EXPECT_TRUE(ReadListMembers(listB).empty());
    EXPECT_EQ(Header(listA).WindowCount, 2);
    EXPECT_EQ(Header(listB).WindowCount, 0);
    EXPECT_EQ(Header(listB).CompletedCount, 0);
    EXPECT_FALSE(binio::FileExists(WordRecordPath(shared)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(shared, false)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(shared, true)));
    EXPECT_EQ(LastWordId(), 3);
}

TEST_F(WordsTest, ScoreOperations)
{
    const auto [list, words] = MakeList(2, 1);
    const std::int32_t inWindow = words[0];
    const std::int32_t waiting = words[1];
    AddAskedCount(inWindow, 3, 2);
    AddCorrectCount(inWindow, 3, 1);
    SetExerciseDone(inWindow, 3, 1);
    ResetWordScores(inWindow);
    WordRecord r = ReadWord(inWindow);
    EXPECT_EQ(r.AskedCount[3], 0);
    EXPECT_EQ(r.CorrectCount[3], 0);
    EXPECT_EQ(r.ExerciseDone[3], 1);      // flags are not scores
    EXPECT_EQ(r.LearningState, 0);        // stays in the learning list

    SetLearningState(waiting, 1700000000, 0);  // completed
    ResetWordScores(waiting);
    EXPECT_EQ(ReadWord(waiting).LearningState, -1);

    SetAllExerciseDone(inWindow, 1);
    EXPECT_EQ(ReadWord(inWindow).ExerciseDone[19], 1);
    SetAllExerciseDone(inWindow, 0);
    EXPECT_EQ(ReadWord(inWindow).ExerciseDone[19], 0);
}

TEST_F(WordsTest, WindowProgressCodes)
{
    const std::int32_t w = AddWord(-1);
    const auto path = WordRecordPath(w);
    EXPECT_EQ(AdjustWindowProgress(w, 1), 1);
    EXPECT_EQ(AdjustWindowProgress(w, 2), 3);

    // Code 0 only reads: the file is not written.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type {});
    EXPECT_EQ(AdjustWindowProgress(w, 0), 3);
    EXPECT_EQ(std::filesystem::last_write_time(path), std::filesystem::file_time_type {});

    EXPECT_EQ(AdjustWindowProgress(w, -2), 0);
    AdjustWindowProgress(w, 4);
    clock.now = 1800000000;
    EXPECT_EQ(AdjustWindowProgress(w, -3), 0);
    EXPECT_EQ(ReadWord(w).LearningState, 1800000000);
}

TEST_F(WordsTest, ListCountNeverGoesBelowZeroAndIsNotWrittenThen)
{
    const std::int32_t w = AddWord(-1);
    std::filesystem::last_write_time(WordRecordPath(w), std::filesystem::file_time_type {});
    AdjustListCount(w, -1);
    EXPECT_EQ(std::filesystem::last_write_time(WordRecordPath(w)), std::filesystem::file_time_type {});
    EXPECT_EQ(ReadWord(w).ListCount, 0);
}

TEST_F(WordsTest, ReadingAMissingWordEndsTheProgram)
{
    verifyAtEnd = false;
    const std::int32_t w = AddWord(-1);
    std::filesystem::remove(WordRecordPath(w));
    try {
        ReadWord(w);
        FAIL() << "ReadWord returned";
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.info.message, "ERROR: ReadWord \"" + WordRecordPath(w) + "\" <Code 52> hFile = -1\nPlease contact Brixel Software" + RepairHint);
        EXPECT_EQ(e.info.exitCode, -1);
        EXPECT_EQ(e.info.caption, "");
    }
}

TEST_F(WordsTest, WriteWordNeverCreatesAFile)
{
    WordRecord r;
    WriteWord(r, 55);
    EXPECT_FALSE(binio::FileExists(WordRecordPath(55)));
}

}  // namespace
