#include "word_file_batch.h"

#include "binary_io.h"
#include "data_root.h"
#include "learning_list.h"
#include "registry_file.h"
#include "review_bound.h"
#include "store_host.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <set>
#include <unordered_set>
#include <unistd.h>

namespace {

std::function<void(int)> stepHook;
constexpr auto ListCountOffset = static_cast<std::int64_t>(WordRecord::ListCountOffset);

void Step(int n)
{
    if (stepHook) stepHook(n);
}

// The registries as they are to be, staged beside the real ones, and the installed words whose
// ListCount follows the commit. A staged word registry means the commit has not happened yet.
std::string StagedWordRegistry(Store &store)
{
    return WordRegistryPath(store) + ".new";
}
std::string StagedListRegistry(Store &store)
{
    return ListRegistryPath(store) + ".new";
}
std::string RecountPath(Store &store)
{
    return DataRoot(store) + "data/batch.recount";
}
// The identifiers a batch handed out, noted before each record is written.
std::string JournalPath(Store &store)
{
    return DataRoot(store) + "data/batch.journal";
}

// Sets a record's ListCount in place when it differs: the one field a recount changes, written
// through one open file. known, when given, is what the record holds now (the batch read it), so
// it is not read again. readable is false when the record cannot be opened or is too short.
WriteResult SetListCount(Store &store, std::int32_t id, std::int32_t count, const std::int32_t *known, bool &readable)
{
    readable = true;
    if (known && *known == count) return {};
    const std::string path = WordRecordPath(store, id);
    const int fd = ::open(path.c_str(), (known ? O_WRONLY : O_RDWR) | O_CLOEXEC);
    readable = fd >= 0;
    if (fd < 0) return {};
    std::array<std::uint8_t, 4> bytes {};
    if (!known)
        readable = ::pread(fd, bytes.data(), bytes.size(), ListCountOffset) == static_cast<ssize_t>(bytes.size());
    WriteResult written;
    if (readable && (known || binio::GetInt32(bytes, 0) != count)) {
        binio::PutInt32(bytes, 0, count);
        written = binio::WriteAllAt(fd, bytes, ListCountOffset, path);
    }
    ::close(fd);
    return written;
}

// known: ListCount of words as the batch read them; the others are read here.
WriteResult RecountMemberships(Store &store, const std::vector<std::int32_t> &words,
                               const std::unordered_map<std::int32_t, std::int32_t> &known = {})
{
    MembershipIndex index(store);
    std::unordered_set<std::int32_t> done;  // a word added several times is counted once
    for (const std::int32_t id : words) {
        if (!done.insert(id).second) continue;
        int held = 0;
        for (const auto &[listId, times] : index.For(id)) held += times;
        const auto knownCount = known.find(id);
        bool readable = true;
        if (auto r = SetListCount(store, id, held, knownCount == known.end() ? nullptr : &knownCount->second, readable);
            !r)
            return r;
        // A word deleted since is skipped; whether it exists is only asked when the patch fails.
        if (!readable && binio::FileExists(WordRecordPath(store, id))) {
            // A damaged record: ReadWord reports it.
            WordRecord r = ReadWord(store, id);
            r.ListCount = held;
            if (auto w = WriteWord(store, r, id); !w) return w;
        }
    }
    return {};
}

WriteResult RemoveWordFiles(Store &store, std::int32_t id)
{
    return Then(Then(binio::RemoveFile(RecordingPath(store, id, false)),
                     [&] { return binio::RemoveFile(RecordingPath(store, id, true)); }),
                [&] { return binio::RemoveFile(WordRecordPath(store, id)); });
}

std::vector<std::int32_t> ReadIds(const std::string &path)
{
    std::vector<std::int32_t> ids;
    if (const auto bytes = binio::ReadFile(path))
        for (std::size_t at = 0; at + 4 <= bytes->size(); at += 4) ids.push_back(binio::GetInt32(*bytes, at));
    return ids;
}

binio::Bytes EncodeIds(const std::vector<std::int32_t> &ids)
{
    binio::Bytes bytes(4 * ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) binio::PutInt32(bytes, 4 * i, ids[i]);
    return bytes;
}

}  // namespace

WordFileBatch::WordFileBatch(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone)
    : store_(store), header_(NewListHeader(store, name, isCustom, exerciseAlone, 0)), listId_(LastListId(store) + 1)
{
    // A journal left by a killed batch is dealt with at start; an empty one here is ours.
    journal_ = ::open(JournalPath(store_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    journalOpened_ =
        journal_ < 0 ? WriteResult::Failed(JournalPath(store_), errno) : binio::SyncFolderOf(JournalPath(store_));
}

WordFileBatch::~WordFileBatch()
{
    if (journal_ >= 0) ::close(journal_);
    // Past the decisive step the words are registered: the next start completes the rest.
    if (decided_) return;
    // What cannot be removed now is removed from the journal at the next start.
    if (wroteWordFile_) (void)binio::RemoveFile(WordFilePath(store_, listId_));
    for (const std::int32_t id : newIds_) (void)RemoveWordFiles(store_, id);
    (void)binio::RemoveFile(JournalPath(store_));
}

std::int32_t WordFileBatch::NextWordId() const
{
    return NextFreeWordId(store_, newIds_.empty() ? LastWordId(store_) : newIds_.back());
}

WriteResult WordFileBatch::AddNewWord(WordRecord record, std::int32_t &id)
{
    id = NextWordId();
    if (!journalOpened_) return journalOpened_;
    // Noted before the record exists, so a killed batch's words are found and only they are removed.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, id);
    if (auto noted = binio::Append(journal_, idBytes, JournalPath(store_)); !noted) return noted;
    PrepareNewRecord(record, id);
    if (auto written = binio::WriteNewFile(WordRecordPath(store_, id), EncodeWordRecord(record), binio::Sync::Later);
        !written)
        return written;
    if (record.IsCompleted()) ++header_.CompletedCount;
    learningStates_[id] = record.LearningState;
    members_.push_back(id);
    newIds_.push_back(id);
    return {};
}

void WordFileBatch::AddInstalledWord(std::int32_t id)
{
    AddInstalledWord(id, ReadWord(store_, id));
}

void WordFileBatch::AddInstalledWord(std::int32_t id, const WordRecord &r)
{
    if (r.IsCompleted()) ++header_.CompletedCount;
    if (r.LearningState == StateInWindow) ++header_.WindowCount;
    // The bound is lowered again at commit, where its failure can be passed up.
    if (IsCompletedState(r.LearningState)) earliestInstalled_ = std::min(earliestInstalled_, r.LearningState);
    learningStates_[id] = r.LearningState;
    listCounts_.emplace(id, r.ListCount);
    members_.push_back(id);
    installed_.push_back(id);
}

// Drops the batch's staged registries after a failure before the decisive step; passes it on.
static WriteResult DropStaged(Store &store, WriteResult failure)
{
    (void)binio::RemoveFile(StagedWordRegistry(store));
    (void)binio::RemoveFile(StagedListRegistry(store));
    (void)binio::RemoveFile(RecountPath(store));
    return failure;
}

WriteResult WordFileBatch::Commit(std::int32_t windowSize, std::int32_t &listId)
{
    listId = 0;
    Step(1);
    if (!journalOpened_) return journalOpened_;
    if (earliestInstalled_ != std::numeric_limits<std::int32_t>::max())
        if (auto r = LowerReviewBound(store_, earliestInstalled_); !r) return r;
    header_.MemberCount = static_cast<std::int32_t>(members_.size());
    wroteWordFile_ = true;
    if (auto r =
            binio::WriteNewFile(WordFilePath(store_, listId_), EncodeWordFile(header_, members_), binio::Sync::Later);
        !r)
        return r;

    Step(2);
    // Words moving in or out of learning lists reach the disk with the one sync before the decisive
    // step; a crash before it leaves counts that the start-up check repairs.
    binio::DeferredSyncs beforeDecisive(DataRoot(store_));
    if (windowSize >= 0) {
        std::int32_t size = 0;
        if (auto r = FillWindowTo(store_, listId_, std::min<std::int32_t>(windowSize, header_.MemberCount),
                                  learningStates_, size);
            !r)
            return r;
    }

    Step(3);
    if (!installed_.empty())
        if (auto r = binio::WriteFileAtomic(RecountPath(store_), EncodeIds(installed_)); !r)
            return DropStaged(store_, r);
    IdRegistry words {LastWordId(store_), WordIds(store_)};
    for (const std::int32_t id : newIds_) words.Ids.push_back(id);
    if (!newIds_.empty()) words.LastId = std::max(words.LastId, newIds_.back());
    IdRegistry lists {listId_, ListIds(store_)};
    lists.Ids.push_back(listId_);

    Step(4);
    if (auto r = WriteIdRegistry(StagedWordRegistry(store_), words); !r) return DropStaged(store_, r);
    Step(5);
    if (auto r = WriteIdRegistry(StagedListRegistry(store_), lists, 16); !r) return DropStaged(store_, r);
    // Everything the batch wrote reaches the disk in one sync before the decisive step.
    if (auto r = beforeDecisive.Finish(); !r) return DropStaged(store_, r);
    // The decisive step: once the word registry is in place, the rest is completed at any next start.
    Step(6);
    if (auto r = binio::RenameDurably(StagedWordRegistry(store_), WordRegistryPath(store_)); !r)
        return DropStaged(store_, r);
    decided_ = true;
    LoadWordRegistry(store_);
    // From here on a failure leaves what FinishInterruptedBatch completes at the next start.
    Step(7);
    if (auto r = binio::RenameDurably(StagedListRegistry(store_), ListRegistryPath(store_)); !r) return r;
    ReloadListRegistry(store_);
    Step(8);
    {
        // The recount is redone at the next start until its file is gone, so one sync at its end does.
        binio::DeferredSyncs once(DataRoot(store_));
        if (auto r = RecountMemberships(store_, installed_, listCounts_); !r) return r;
        if (auto r = once.Finish(); !r) return r;
    }
    if (auto r = Then(binio::RemoveFile(RecountPath(store_)), [&] { return binio::RemoveFile(JournalPath(store_)); });
        !r)
        return r;
    StoreWordFilesChanged(store_);
    listId = listId_;
    return {};
}

WriteResult FinishInterruptedBatch(Store &store)
{
    if (binio::FileExists(StagedWordRegistry(store))) {
        if (auto r = Then(Then(binio::RemoveFile(StagedWordRegistry(store)),
                               [&] { return binio::RemoveFile(StagedListRegistry(store)); }),
                          [&] { return binio::RemoveFile(RecountPath(store)); });
            !r)
            return r;
    }
    if (binio::FileExists(StagedListRegistry(store)))
        if (auto r = binio::RenameDurably(StagedListRegistry(store), ListRegistryPath(store)); !r) return r;
    if (binio::FileExists(RecountPath(store))) {
        LoadWordRegistry(store);
        ReloadListRegistry(store);
        binio::DeferredSyncs once(DataRoot(store));
        if (auto r = Then(RecountMemberships(store, ReadIds(RecountPath(store))), [&] { return once.Finish(); }); !r)
            return r;
        if (auto r = binio::RemoveFile(RecountPath(store)); !r) return r;
    }
    if (!binio::FileExists(JournalPath(store))) return {};
    const auto registered = ReadIdRegistryStrict(WordRegistryPath(store));
    if (!registered.registry) return {};
    const std::set<std::int32_t> known(registered.registry->Ids.begin(), registered.registry->Ids.end());
    for (const std::int32_t id : ReadIds(JournalPath(store)))
        if (!known.contains(id))
            if (auto r = RemoveWordFiles(store, id); !r) return r;
    return binio::RemoveFile(JournalPath(store));
}

void SetBatchStepHook(std::function<void(int step)> hook)
{
    stepHook = std::move(hook);
}
