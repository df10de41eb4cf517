// Word files made in one batch: the registries change once, and a kill at any step leaves the
// store as it was or with the whole word file once the next start has finished the batch.
#include "binary_io.h"
#include "store.h"
#include "store_fixture.h"
#include "word_file_batch.h"

namespace {

struct Killed {};

class WordFileBatchTest : public StoreTest {
protected:
    void TearDown() override
    {
        SetBatchStepHook({});
        StoreTest::TearDown();
    }

    static WordRecord NewRecord(const std::u16string &word, bool completed = false)
    {
        WordRecord r;
        r.SetWord(word);
        r.SetMeaning(u"meaning");
        r.ListCount = 1;
        r.LearningState = 0;  // the batch makes every new word wait first
        if (completed) r.ExerciseDone[DoneCompleted] = 1;
        return r;
    }

    // An installed word held by no word file.
    std::int32_t MakeOrphan() { return AddWord(-1, u"Waise"); }

    // Three new words (the second completed) and one orphan, learning-list size 2.
    std::int32_t RunBatch(std::int32_t orphan)
    {
        WordFileBatch batch(CurrentStore(), u"Batch", 0, 1);
        const std::int32_t first = AddNewWord(batch, NewRecord(u"eins"));
        binio::WriteNewFile(RecordingPath(CurrentStore(), first, false), std::vector<std::uint8_t> {2, 0, 0, 0, 1, 2});
        batch.AddInstalledWord(orphan);
        AddNewWord(batch, NewRecord(u"zwei", true));
        AddNewWord(batch, NewRecord(u"drei"));
        return Commit(batch, 2);
    }
};

TEST_F(WordFileBatchTest, CommitRegistersWordsAndWordFileOnce)
{
    const std::int32_t orphan = MakeOrphan();
    const std::int32_t before = LastWordId(CurrentStore());
    const std::int32_t list = RunBatch(orphan);

    EXPECT_EQ(ListIds(CurrentStore()).back(), list);
    EXPECT_EQ(LastWordId(CurrentStore()), before + 3);
    const auto members = ReadListMembers(CurrentStore(), list);
    ASSERT_EQ(members, (std::vector<std::int32_t> {before + 1, orphan, before + 2, before + 3}));
    const ListHeader h = Header(list);
    EXPECT_EQ(h.Name(), u"Batch");
    EXPECT_EQ(h.ExerciseAlone, 1);
    EXPECT_EQ(h.WindowSize, 2);
    EXPECT_EQ(h.WindowCount, 2);
    EXPECT_EQ(h.CompletedCount, 1);
    // The first two waiting members entered the learning list, the orphan among them.
    EXPECT_EQ(ReadWord(CurrentStore(), before + 1).LearningState, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), orphan).LearningState, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), before + 2).LearningState, -1);
    EXPECT_EQ(ReadWord(CurrentStore(), orphan).ListCount, 1);
    EXPECT_FALSE(binio::FileExists(WordRegistryPath(CurrentStore()) + ".new"));

    // The registries on disk say the same.
    LoadWordRegistry(CurrentStore());
    ReloadListRegistry(CurrentStore());
    EXPECT_EQ(LastWordId(CurrentStore()), before + 3);
    EXPECT_EQ(ListIds(CurrentStore()).back(), list);
}

TEST_F(WordFileBatchTest, ABatchThatIsNotCommittedRemovesWhatItWrote)
{
    std::int32_t id = 0;
    {
        WordFileBatch batch(CurrentStore(), u"Batch", 0, 0);
        id = AddNewWord(batch, NewRecord(u"eins"));
        binio::WriteNewFile(RecordingPath(CurrentStore(), id, true), std::vector<std::uint8_t> {2, 0, 0, 0, 1, 2});
    }
    EXPECT_FALSE(binio::FileExists(WordRecordPath(CurrentStore(), id)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), id, true)));
    EXPECT_TRUE(ListIds(CurrentStore()).empty());
    EXPECT_TRUE(WordIds(CurrentStore()).empty());
}

TEST_F(WordFileBatchTest, ARecordTheRegistryDoesNotNameIsNeitherOverwrittenNorRemoved)
{
    // A record and a recording under the next identifier that no batch journal names.
    const std::int32_t next = LastWordId(CurrentStore()) + 1;
    const auto record = EncodeWordRecord(NewRecord(u"alt"));
    binio::WriteNewFile(WordRecordPath(CurrentStore(), next), record);
    binio::WriteNewFile(RecordingPath(CurrentStore(), next, true), std::vector<std::uint8_t> {2, 0, 0, 0, 1, 2});
    FinishInterruptedBatch(CurrentStore());
    {
        WordFileBatch batch(CurrentStore(), u"Batch", 0, 0);
        EXPECT_EQ(AddNewWord(batch, NewRecord(u"neu")), next + 1);
        Commit(batch, 0);
    }
    WordRecord solo = NewRecord(u"solo");
    solo.ListCount = 0;
    EXPECT_EQ(CreateWord(CurrentStore(), solo, -1), next + 2);
    EXPECT_EQ(*binio::ReadFile(WordRecordPath(CurrentStore(), next)), binio::Bytes(record.begin(), record.end()));
    EXPECT_TRUE(binio::FileExists(RecordingPath(CurrentStore(), next, true)));
    binio::RemoveFile(WordRecordPath(CurrentStore(), next));
}

TEST_F(WordFileBatchTest, KilledAtAnyStepTheNextStartFindsOneWholeState)
{
    for (int killAt = 1; killAt <= 8; ++killAt) {
        SCOPED_TRACE("killed before step " + std::to_string(killAt));
        testsupport::TempDir root;
        PrepareDataFolders(CurrentStore(), root.withSlash());
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
        const std::int32_t orphan = MakeOrphan();
        const std::int32_t kept = AddWord(-1, u"Haus");  // an orphan the batch does not touch
        const WordRecord keptBefore = ReadWord(CurrentStore(), kept);

        SetBatchStepHook([killAt](int step) {
            if (step == killAt) throw Killed {};
        });
        EXPECT_THROW(RunBatch(orphan), Killed);
        SetBatchStepHook({});

        // The next start.
        FinishInterruptedBatch(CurrentStore());
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
        for (const auto &p : VerifyStore(root.withSlash())) ADD_FAILURE() << p;
        const bool committed = killAt >= 7;
        EXPECT_EQ(ListIds(CurrentStore()).size(), committed ? 1u : 0u);
        EXPECT_EQ(WordIds(CurrentStore()).size(), committed ? 5u : 2u);
        EXPECT_EQ(ReadWord(CurrentStore(), orphan).ListCount, committed ? 1 : 0);
        EXPECT_EQ(EncodeWordRecord(ReadWord(CurrentStore(), kept)), EncodeWordRecord(keptBefore));
        // Nothing of an abandoned batch is left for later words to inherit.
        EXPECT_FALSE(binio::FileExists(WordRecordPath(CurrentStore(), LastWordId(CurrentStore()) + 1)));
        EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), LastWordId(CurrentStore()) + 1, false)));

        // A later batch takes the identifiers an abandoned one had used.
        if (!committed) {
            RunBatch(orphan);
            EXPECT_EQ(ReadListMembers(CurrentStore(), ListIds(CurrentStore()).back()).size(), 4u);
            for (const auto &p : VerifyStore(root.withSlash())) ADD_FAILURE() << p;
        }
    }
    PrepareDataFolders(CurrentStore(), Root());
}

}  // namespace
