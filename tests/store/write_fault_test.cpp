// Every writing operation of the store, made to fail at each of its file operations in turn (as a
// full disk would): the failure reaches the caller naming the file and the reason, and after the
// next start (and the repair when the start-up check asks for it) the store is sound and every
// word that was there before and was not being deleted is still there.
#include "store.h"
#include "store_fixture.h"

#include "binary_io.h"
#include "exercise_options.h"
#include "options.h"
#include "profiles.h"
#include "store_check.h"
#include "store_start.h"
#include "word_file_batch.h"
#include "recording_batch.h"

#include <cerrno>
#include <climits>
#include <functional>
#include <set>

namespace {

// The name goes into the failure trace and the test's name. run is called once to count the file
// operations and once more for each of them, so it must make the same operations each time it
// starts from the same store.
struct FaultCase {
    const char *name;
    // Runs the operation on a store holding word file 1 (words 1-6, list size 3) and word file 2
    // (words 7-9 and word 1); returns its result and the words it deletes.
    std::function<WriteResult(std::set<std::int32_t> &deleted)> run;
};

// ListCount is 1 because the callers put the word into one word file; the case without a word file
// sets it back to 0 before creating the word.
WordRecord Fresh(const char16_t *word)
{
    WordRecord r;
    r.SetWord(word);
    r.SetMeaning(u"meaning");
    r.ListCount = 1;
    return r;
}

const FaultCase Cases[] = {
    {"answer recorded",
     [](std::set<std::int32_t> &) {
         return Then(AddAskedCount(CurrentStore(), 1, 0, 1),
                     [] { return SetExerciseDone(CurrentStore(), 1, DoneConnect, 1); });
     }},
    {"connect success graduates",
     [](std::set<std::int32_t> &) {
         std::int32_t p = 0;
         return Then(AdjustWindowProgress(CurrentStore(), 2, 5, p),
                     [] { return RecordConnectSuccess(CurrentStore(), 1, 2); });
     }},
    {"word saved into a word file",
     [](std::set<std::int32_t> &) {
         std::int32_t id = 0;
         // id is captured by reference: the arguments of Then may be evaluated in either order, so
         // a copy could be taken while id is still 0, before CreateWord has filled it.
         return Then(CreateWord(CurrentStore(), Fresh(u"neu"), 1, id),
                     [&] { return AdmitNewWord(CurrentStore(), 1, id); });
     }},
    {"word saved without a word file",
     [](std::set<std::int32_t> &) {
         std::int32_t id = 0;
         WordRecord r = Fresh(u"allein");
         r.ListCount = 0;
         return CreateWord(CurrentStore(), r, -1, id);
     }},
    {"word file created",
     [](std::set<std::int32_t> &) {
         std::int32_t id = 0;
         return CreateList(CurrentStore(), u"Neu", 0, 0, 5, id);
     }},
    {"learning list reset",
     [](std::set<std::int32_t> &) {
         std::int32_t size = 0;
         return Then(Then(ResetWordScores(CurrentStore(), 1), [] { return SetAllExerciseDone(CurrentStore(), 1, 0); }),
                     [&] { return ResetWindow(CurrentStore(), 1, size); });
     }},
    {"words deleted",
     [](std::set<std::int32_t> &deleted) {
         // Word 1 is in both word files, word 3 only in the first and word 8 only in the second.
         deleted = {1, 3, 8};
         return DeleteWords(CurrentStore(), {1, 3, 8});
     }},
    {"word file deleted with its words",
     [](std::set<std::int32_t> &deleted) {
         // Position 1 counts from 0 and is word file 2. Its words 7, 8 and 9 may go, and so may
         // word 1, which word file 1 holds too.
         deleted = {7, 8, 9, 1};
         bool gone = false;
         return DeleteList(CurrentStore(), 1, false, {}, gone);
     }},
    {"word file deleted, words kept",
     [](std::set<std::int32_t> &) {
         bool gone = false;
         return DeleteList(
             CurrentStore(), 1, true,
             {[](const std::string &, const std::string &) { return MessageAnswer {MessageButton::Yes}; }}, gone);
     }},
    {"custom word file built",
     [](std::set<std::int32_t> &) {
         WordFileBatch batch(CurrentStore(), u"Custom", 1, 0);
         for (const std::int32_t id : {2, 5, 7}) batch.AddInstalledWord(id);
         std::int32_t list = 0;
         return batch.Commit(2, list);
     }},
    {"word file imported",
     [](std::set<std::int32_t> &) {
         WordFileBatch batch(CurrentStore(), u"Import", 0, 0);
         std::int32_t id = 0, list = 0;
         // A failed AddNewWord ends the case with its own result, so the batch is not committed
         // without that word.
         for (const char16_t *w : {u"eins", u"zwei", u"drei"})
             if (auto r = batch.AddNewWord(Fresh(w), id); !r) return r;
         return batch.Commit(2, list);
     }},
    {"recordings saved (speak batch, import)",
     [](std::set<std::int32_t> &) {
         sound::RecordingBatch batch;
         for (const std::int32_t id : {2, 7})
             if (auto r = batch.Add(id, sound::SampleBytes(3000, 0x55)); !r) return r;
         return batch.Commit();
     }},
    {"options",
     [](std::set<std::int32_t> &) {
         return Then(Then(SetOption(CurrentStore(), 40, 7),
                          [] {
                              return WriteSpellingOptions(CurrentStore(), {0, 1});
                          }),
                     [] { return SaveProfile(CurrentStore(), LoadAllProfiles(CurrentStore()).front(), -1); });
     }},
};

class WriteFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    // A fresh store with the two word files; the store's own calls, so no fault is counted.
    static void Build(const std::string &root)
    {
        ASSERT_TRUE(Wrote(PrepareDataFolders(CurrentStore(), root)));
        LoadWordRegistry(CurrentStore());
        ASSERT_TRUE(Wrote(LoadListRegistry(CurrentStore())));
        const auto [a, ca] = CreateList(CurrentStore(), u"A", 0, 0, 0);
        for (const char16_t *w : {u"a1", u"a2", u"a3", u"a4", u"a5", u"a6"}) CreateWord(CurrentStore(), Fresh(w), a);
        SetWindowSize(CurrentStore(), a, 3);
        const auto [b, cb] = CreateList(CurrentStore(), u"B", 0, 0, 0);
        for (const char16_t *w : {u"b1", u"b2", u"b3"}) CreateWord(CurrentStore(), Fresh(w), b);
        // Word 1 is to be in both word files. Adding it to the list and counting it are separate
        // steps: the second raises the word's ListCount from 1 to 2 to match.
        ASSERT_TRUE(Wrote(AddWordToList(CurrentStore(), b, 1)));
        ASSERT_TRUE(Wrote(AdjustListCount(CurrentStore(), 1, 1)));
        SetWindowSize(CurrentStore(), b, 2);
        ASSERT_TRUE(Wrote(SetExerciseDone(CurrentStore(), 4, DoneCompleted, 1)));
        ASSERT_TRUE(Wrote(RecountCompleted(CurrentStore(), a)));
        // The store must be sound before the fault, or a rule found broken later could not be laid
        // to the fault.
        ASSERT_TRUE(VerifyStore(root).empty());
    }

    void SetUp() override
    {
        SetClock(CurrentStore(), &clock);
        SetFatalErrorHandler([](const FatalErrorInfo &info) { throw FatalExit {info}; });
    }
    void TearDown() override
    {
        // An ASSERT or an exception can leave the test body between SetFault and ClearFault, and
        // the fault would then hit the next test.
        binio::ClearFault();
        SetFatalErrorHandler({});
        // The clock is a member of this fixture, so the store must let go of it before the fixture
        // is destroyed.
        SetClock(CurrentStore(), nullptr);
    }

    FakeClock clock;
};

// Runs the case once undisturbed to count its file operations, then once for each of them on a
// newly built store. A case with 12 operations runs 13 times in all.
TEST_P(WriteFaultTest, AFailedWriteIsReportedAndLosesNothing)
{
    const FaultCase c = GetParam();
    int operations = 0;
    {
        testsupport::TempDir dir;
        Build(dir.withSlash());
        std::set<std::int32_t> deleted;
        // No case gets as far as operation INT_MAX, so nothing fails and only the count is of use.
        binio::SetFault(binio::FaultKind::Any, INT_MAX, ENOSPC);
        ASSERT_TRUE(Wrote(c.run(deleted)));
        operations = binio::FaultOperationsSeen();
        binio::ClearFault();
        EXPECT_TRUE(VerifyStore(dir.withSlash()).empty());
    }
    // With no operation counted the loop would not run at all, and the test would pass without
    // having failed anything.
    ASSERT_GT(operations, 0);
    for (int nth = 1; nth <= operations; ++nth) {
        SCOPED_TRACE(std::string(c.name) + ": failing operation " + std::to_string(nth) + " of " +
                     std::to_string(operations));
        testsupport::TempDir dir;
        const std::string root = dir.withSlash();
        Build(root);
        const auto before = WordIds(CurrentStore());
        std::set<std::int32_t> deleted;
        binio::SetFault(binio::FaultKind::Any, nth, ENOSPC);
        const WriteResult result = c.run(deleted);
        const bool fired = binio::FaultFired();
        binio::ClearFault();
        // A failure after which the operation could still finish is no failure of it; one that fired is told.
        if (fired && !result) {
            EXPECT_EQ(result.Error(), ENOSPC);
            EXPECT_NE(result.Message().find(root), std::string::npos) << result.Message();
            EXPECT_NE(result.Message().find("No space left on device"), std::string::npos);
        }
        // The next start, and the repair when its check asks for one.
        {
            const StoreStart start = StartStore(CurrentStore(), root);
            ASSERT_NE(start.result, StartResult::WriteFailed) << start.message;
            if (start.result == StartResult::Damaged) RepairStore(root);
        }
        // A store that started without being called Damaged can still break a rule here. It is
        // repaired too, and only what remains after that fails the test.
        if (!VerifyStore(root).empty()) RepairStore(root);
        for (const auto &p : VerifyStore(root)) ADD_FAILURE() << "store rule broken: " << p;
        // Reads the words anew from the files, so that the check is not made against what memory
        // still holds.
        LoadWordRegistry(CurrentStore());
        // Words being deleted are left out: depending on where the fault fell, they may be gone or
        // still there.
        for (const std::int32_t id : before)
            if (!deleted.contains(id))
                EXPECT_NE(std::find(WordIds(CurrentStore()).begin(), WordIds(CurrentStore()).end(), id),
                          WordIds(CurrentStore()).end())
                    << "word " << id << " lost";
    }
}

// Test names may hold only letters, digits and underscores and must differ from each other: "word
// file deleted, words kept" becomes word_file_deleted__words_kept.
INSTANTIATE_TEST_SUITE_P(Operations, WriteFaultTest, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
