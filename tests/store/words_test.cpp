// Word records and the word registry.
#include "binary_io.h"
#include "store.h"
#include "store_fixture.h"
#include "store_start.h"

#include <filesystem>
#include <optional>

namespace {

using WordsTest = StoreTest;

// Tests single word records and the registry of their identifiers: creation, deletion, scores,
// progress codes and damaged files. The tests change a word through the store's functions and read
// its record back from disk, so they cover the stored form as well as the results returned. Where
// a call must not write, the file's time or its bytes are compared before and after. A record that
// fails its checks raises DamagedRecord, which also stops a change before it reaches the file.
TEST_F(WordsTest, IdentifiersAreNeverReused)
{
    const std::int32_t a = AddWord(-1);
    const std::int32_t b = AddWord(-1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    ASSERT_TRUE(Wrote(DeleteWord(CurrentStore(), b)));
    EXPECT_EQ(WordIds(CurrentStore()).size(), 1u);
    // After the deletion one word with identifier 1 is left, so counting words or taking the
    // highest one in use would give 2 again. The registry has to remember the last identifier it
    // gave out.
    EXPECT_EQ(AddWord(-1), 3);

    // The registry on disk says the same after a reload.
    LoadWordRegistry(CurrentStore());
    EXPECT_EQ(LastWordId(CurrentStore()), 3);
    EXPECT_EQ(WordIds(CurrentStore()), (std::vector<std::int32_t> {1, 3}));
}

TEST_F(WordsTest, CreateWordSetsStateAndIdentifier)
{
    WordRecord r;
    r.SetWord(u"Baum");
    // The state, the progress and the identifier set here are all replaced: a new word starts
    // waiting (-1), with no progress and under the identifier the registry assigns.
    r.LearningState = 0;
    r.WindowProgress = 4;
    r.WordId = 77;
    const std::int32_t id = CreateWord(CurrentStore(), r, -1);
    const WordRecord back = ReadWord(CurrentStore(), id);
    EXPECT_EQ(back.WordId, id);
    EXPECT_EQ(back.LearningState, -1);
    EXPECT_EQ(back.WindowProgress, 0);
    EXPECT_EQ(back.WordText(), u"Baum");
    // The record has a fixed size, whatever the length of the word.
    EXPECT_EQ(std::filesystem::file_size(WordRecordPath(CurrentStore(), id)), 2332u);
}

TEST_F(WordsTest, DeleteWordRemovesItEverywhere)
{
    const auto [listA, wordsA] = MakeList(3, 3, u"A");
    const auto [listB, countB] = CreateList(CurrentStore(), u"B", 0, 1, 0);
    const std::int32_t shared = wordsA[1];
    AddWordToList(CurrentStore(), listB, shared);
    // Adding a word to a list does not raise the word's own ListCount, so this call keeps the two
    // in agreement.
    AdjustListCount(CurrentStore(), shared, 1);
    SetExerciseDone(CurrentStore(), shared, DoneCompleted, 1);
    RecountCompletedWherever(CurrentStore(), shared);
    // Both recordings are made so that, with the record itself, three files belong to the word.
    for (bool example : {false, true})
        binio::WriteNewFile(RecordingPath(CurrentStore(), shared, example), std::array<std::uint8_t, 4> {});

    ASSERT_TRUE(Wrote(DeleteWord(CurrentStore(), shared)));
    EXPECT_EQ(WordIds(CurrentStore()).size(), 2u);
    EXPECT_EQ(ReadListMembers(CurrentStore(), listA), (std::vector<std::int32_t> {wordsA[0], wordsA[2]}));
    EXPECT_TRUE(ReadListMembers(CurrentStore(), listB).empty());
    // The deleted word was in the learning list of all three, so the count drops from 3 to 2.
    EXPECT_EQ(Header(listA).WindowCount, 2);
    EXPECT_EQ(Header(listB).WindowCount, 0);
    EXPECT_EQ(Header(listB).CompletedCount, 0);
    EXPECT_FALSE(binio::FileExists(WordRecordPath(CurrentStore(), shared)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), shared, false)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), shared, true)));
    EXPECT_EQ(LastWordId(CurrentStore()), 3);

    // Its files wait in the trash until the next start removes them.
    const auto trashed = [] {
        // Every call opens the folder anew, so the same lambda can count before and after the next
        // start.
        return std::distance(std::filesystem::directory_iterator(TrashFolder(CurrentStore())), {});
    };
    EXPECT_EQ(trashed(), 3);
    {
        const StoreStart next = StartStore(CurrentStore(), DataRoot(CurrentStore()));
        ASSERT_EQ(next.result, StartResult::Ready) << next.message;
    }
    EXPECT_EQ(trashed(), 0);
}

TEST_F(WordsTest, ScoreOperations)
{
    // The learning list has room for one, so words[0] is in it and words[1] waits.
    const auto [list, words] = MakeList(2, 1);
    const std::int32_t inWindow = words[0];
    const std::int32_t waiting = words[1];
    AddAskedCount(CurrentStore(), inWindow, 3, 2);
    AddCorrectCount(CurrentStore(), inWindow, 3, 1);
    SetExerciseDone(CurrentStore(), inWindow, 3, 1);
    ResetWordScores(CurrentStore(), inWindow);
    WordRecord r = ReadWord(CurrentStore(), inWindow);
    EXPECT_EQ(r.AskedCount[3], 0);
    EXPECT_EQ(r.CorrectCount[3], 0);
    EXPECT_EQ(r.ExerciseDone[3], 1);  // flags are not scores
    EXPECT_EQ(r.LearningState, 0);    // stays in the learning list

    // A positive LearningState is a completion time. Resetting the scores turns it into waiting
    // (-1), whereas the word above with state 0 kept its place.
    SetLearningState(CurrentStore(), waiting, 1700000000, 0);  // completed
    ResetWordScores(CurrentStore(), waiting);
    EXPECT_EQ(ReadWord(CurrentStore(), waiting).LearningState, -1);

    SetAllExerciseDone(CurrentStore(), inWindow, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), inWindow).ExerciseDone[19], 1);
    SetAllExerciseDone(CurrentStore(), inWindow, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), inWindow).ExerciseDone[19], 0);
}

TEST_F(WordsTest, ACompletedWordWhoseScoresAreResetWaitsToBeDrilledAgain)
{
    const auto [list, words] = MakeList(2, 1);
    // The learning list has a single place, so each graduation here moves the other word in.
    GraduateWord(CurrentStore(), list, words[0]);  // words[1] takes its place
    ASSERT_TRUE(ReadWord(CurrentStore(), words[0]).IsCompleted());
    ResetWordScores(CurrentStore(), words[0]);
    const WordRecord r = ReadWord(CurrentStore(), words[0]);
    EXPECT_EQ(r.LearningState, StateWaiting);
    EXPECT_FALSE(r.IsCompleted());
    ListHeader h;
    ASSERT_TRUE(ReadListHeader(CurrentStore(), list, h));
    // The reset also brings the header's count down; the test makes no separate recount.
    EXPECT_EQ(h.CompletedCount, 0);
    // The next refill takes it.
    GraduateWord(CurrentStore(), list, words[1]);
    // words[0] is the only word waiting when the place falls free, so it must be the one taken.
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, StateInWindow);
}

TEST_F(WordsTest, WindowProgressCodes)
{
    const std::int32_t w = AddWord(-1);
    const auto path = WordRecordPath(CurrentStore(), w);
    EXPECT_EQ(AdjustWindowProgress(CurrentStore(), w, 1), 1);
    // Positive codes are added to the progress: 1 + 2 = 3.
    EXPECT_EQ(AdjustWindowProgress(CurrentStore(), w, 2), 3);

    // Code 0 only reads: the file is not written.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type {});
    EXPECT_EQ(AdjustWindowProgress(CurrentStore(), w, 0), 3);
    EXPECT_EQ(std::filesystem::last_write_time(path), std::filesystem::file_time_type {});

    // The code -2 clears the progress and is not subtracted, which would leave 3 - 2 = 1.
    EXPECT_EQ(AdjustWindowProgress(CurrentStore(), w, -2), 0);
    // Progress is raised to 4 first, so that the 0 returned for -3 shows a real clearing. That
    // code also stores the current time as LearningState.
    AdjustWindowProgress(CurrentStore(), w, 4);
    clock.now = 1800000000;
    EXPECT_EQ(AdjustWindowProgress(CurrentStore(), w, -3), 0);
    EXPECT_EQ(ReadWord(CurrentStore(), w).LearningState, 1800000000);
}

TEST_F(WordsTest, ListCountNeverGoesBelowZeroAndIsNotWrittenThen)
{
    const std::int32_t w = AddWord(-1);
    // A new word in no list has a ListCount of 0, so lowering it changes nothing, and the old file
    // time must survive.
    std::filesystem::last_write_time(WordRecordPath(CurrentStore(), w), std::filesystem::file_time_type {});
    AdjustListCount(CurrentStore(), w, -1);
    EXPECT_EQ(std::filesystem::last_write_time(WordRecordPath(CurrentStore(), w)), std::filesystem::file_time_type {});
    EXPECT_EQ(ReadWord(CurrentStore(), w).ListCount, 0);
}

TEST_F(WordsTest, AnUnreadableRecordIsReportedWithoutEndingTheProgram)
{
    const std::int32_t w = AddWord(-1);
    const std::string path = WordRecordPath(CurrentStore(), w);
    const auto sound = binio::ReadFile(path).value();
    // Each patch starts from a fresh copy of the sound record, so every case has exactly one thing
    // wrong.
    auto patched = [&](std::size_t offset, std::int32_t value) {
        binio::Bytes b = sound;
        binio::PutInt32(b, offset, value);
        return b;
    };
    // Four ways for a record to be unreadable: no file, 1000 bytes out of 2332, a foreign
    // identifier at offset 0, and a LearningState of 1, which is refused although -1, 0 and real
    // times are accepted.
    const struct {
        const char *name;
        std::optional<binio::Bytes> bytes;  // none: the file is gone
        const char *says;
    } cases[] = {
        {"missing", std::nullopt, "<Code 52> hFile = -1\nPlease contact Brixel Software"},
        {"short", binio::Bytes(sound.begin(), sound.begin() + 1000), "is damaged: 1000 of 2332 bytes."},
        {"another word's", patched(0, w + 7), "is damaged: it says it is word "},
        {"garbled state", patched(WordRecord::LearningStateOffset, 1), "is damaged: it has LearningState 1."},
    };
    for (const auto &c : cases) {
        // The previous case's file goes first; for the missing case none is put in its place.
        std::filesystem::remove(path);
        if (c.bytes) binio::WriteNewFile(path, *c.bytes);
        // The exception is caught by hand because its text is examined; coming back from ReadWord
        // at all is a failure.
        try {
            ReadWord(CurrentStore(), w);
            ADD_FAILURE() << c.name << ": ReadWord returned";
        } catch (const DamagedRecord &e) {
            const std::string text = e.what();
            EXPECT_TRUE(text.starts_with("ERROR: ReadWord \"" + path + "\" ")) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
            EXPECT_TRUE(text.ends_with(RepairHint)) << text;
        }
        // A change on an unreadable record writes nothing.
        EXPECT_THROW(AddAskedCount(CurrentStore(), w, 1, 1), DamagedRecord) << c.name;
        // For the missing case both sides are empty, so this also shows that the failed change did
        // not create a file.
        EXPECT_EQ(binio::ReadFile(path), c.bytes) << c.name;
    }
    // Bytes past the record are not the record's: it reads as before.
    binio::Bytes longer = sound;
    // 68 bytes of filler follow the 2332 of the record. Only a file that is too short counts as
    // damaged.
    longer.resize(2400, 0x55);
    std::filesystem::remove(path);
    binio::WriteNewFile(path, longer);
    EXPECT_EQ(ReadWord(CurrentStore(), w).WordText(), u"Haus");
    // Cut back to the record's size, so that the teardown finds an ordinary file.
    std::filesystem::resize_file(path, WordRecord::Size);
}

TEST_F(WordsTest, WriteWordNeverCreatesAFile)
{
    WordRecord r;
    // Identifier 55 was never given out. A write needs an existing file, so a late write for a
    // deleted word cannot bring its record back.
    WriteWord(CurrentStore(), r, 55);
    EXPECT_FALSE(binio::FileExists(WordRecordPath(CurrentStore(), 55)));
}

}  // namespace
