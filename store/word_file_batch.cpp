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
std::string StagedWordRegistry()
{
    return WordRegistryPath() + ".new";
}
std::string StagedListRegistry()
{
    return ListRegistryPath() + ".new";
}
std::string RecountPath()
{
    return DataRoot() + "data/batch.recount";
}
// The identifiers a batch handed out, noted before each record is written.
std::string JournalPath()
{
    return DataRoot() + "data/batch.journal";
}

// Sets a record's ListCount in place when it differs: the one field a recount changes, written
// through one open file. known, when given, is what the record holds now (the batch read it), so
// it is not read again. readable is false when the record cannot be opened or is too short.
WriteResult SetListCount(std::int32_t id, std::int32_t count, const std::int32_t *known, bool &readable)
{
    readable = true;
    if (known && *known == count) return {};
    const std::string path = WordRecordPath(id);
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
WriteResult RecountMemberships(const std::vector<std::int32_t> &words,
                               const std::unordered_map<std::int32_t, std::int32_t> &known = {})
{
    MembershipIndex index;
    std::unordered_set<std::int32_t> done;  // a word added several times is counted once
    for (const std::int32_t id : words) {
        if (!done.insert(id).second) continue;
        int held = 0;
        for (const auto &[listId, times] : index.For(id)) held += times;
        const auto knownCount = known.find(id);
        bool readable = true;
        if (auto r = SetListCount(id, held, knownCount == known.end() ? nullptr : &knownCount->second, readable); !r)
            return r;
        // A word deleted since is skipped; whether it exists is only asked when the patch fails.
        if (!readable && binio::FileExists(WordRecordPath(id))) {
            // A damaged record: ReadWord reports it.
            WordRecord r = ReadWord(id);
            r.ListCount = held;
            if (auto w = WriteWord(r, id); !w) return w;
        }
    }
    return {};
}

WriteResult RemoveWordFiles(std::int32_t id)
{
    return Then(
        Then(binio::RemoveFile(RecordingPath(id, false)), [&] { return binio::RemoveFile(RecordingPath(id, true)); }),
        [&] { return binio::RemoveFile(WordRecordPath(id)); });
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

WordFileBatch::WordFileBatch(std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone)
    : header_(NewListHeader(name, isCustom, exerciseAlone, 0)), listId_(LastListId() + 1)
{
    // A journal left by a killed batch is dealt with at start; an empty one here is ours.
    journal_ = ::open(JournalPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    journalOpened_ = journal_ < 0 ? WriteResult::Failed(JournalPath(), errno) : binio::SyncFolderOf(JournalPath());
}

WordFileBatch::~WordFileBatch()
{
    if (journal_ >= 0) ::close(journal_);
    // Past the decisive step the words are registered: the next start completes the rest.
    if (decided_) return;
    // What cannot be removed now is removed from the journal at the next start.
    if (wroteWordFile_) (void)binio::RemoveFile(WordFilePath(listId_));
    for (const std::int32_t id : newIds_) (void)RemoveWordFiles(id);
    (void)binio::RemoveFile(JournalPath());
}

std::int32_t WordFileBatch::NextWordId() const
{
    return NextFreeWordId(newIds_.empty() ? LastWordId() : newIds_.back());
}

WriteResult WordFileBatch::AddNewWord(WordRecord record, std::int32_t &id)
{
    id = NextWordId();
    if (!journalOpened_) return journalOpened_;
    // Noted before the record exists, so a killed batch's words are found and only they are removed.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, id);
    if (auto noted = binio::Append(journal_, idBytes, JournalPath()); !noted) return noted;
    PrepareNewRecord(record, id);
    if (auto written = binio::WriteNewFile(WordRecordPath(id), EncodeWordRecord(record), binio::Sync::Later); !written)
        return written;
    if (record.IsCompleted()) ++header_.CompletedCount;
    learningStates_[id] = record.LearningState;
    members_.push_back(id);
    newIds_.push_back(id);
    return {};
}

void WordFileBatch::AddInstalledWord(std::int32_t id)
{
    AddInstalledWord(id, ReadWord(id));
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
static WriteResult DropStaged(WriteResult failure)
{
    (void)binio::RemoveFile(StagedWordRegistry());
    (void)binio::RemoveFile(StagedListRegistry());
    (void)binio::RemoveFile(RecountPath());
    return failure;
}

WriteResult WordFileBatch::Commit(std::int32_t windowSize, std::int32_t &listId)
{
    listId = 0;
    Step(1);
    if (!journalOpened_) return journalOpened_;
    if (earliestInstalled_ != std::numeric_limits<std::int32_t>::max())
        if (auto r = LowerReviewBound(earliestInstalled_); !r) return r;
    header_.MemberCount = static_cast<std::int32_t>(members_.size());
    wroteWordFile_ = true;
    if (auto r = binio::WriteNewFile(WordFilePath(listId_), EncodeWordFile(header_, members_), binio::Sync::Later); !r)
        return r;

    Step(2);
    // Words moving in or out of learning lists reach the disk with the one sync before the decisive
    // step; a crash before it leaves counts that the start-up check repairs.
    binio::DeferredSyncs beforeDecisive(DataRoot());
    if (windowSize >= 0) {
        std::int32_t size = 0;
        if (auto r =
                FillWindowTo(listId_, std::min<std::int32_t>(windowSize, header_.MemberCount), learningStates_, size);
            !r)
            return r;
    }

    Step(3);
    if (!installed_.empty())
        if (auto r = binio::WriteFileAtomic(RecountPath(), EncodeIds(installed_)); !r) return DropStaged(r);
    IdRegistry words {LastWordId(), WordIds()};
    for (const std::int32_t id : newIds_) words.Ids.push_back(id);
    if (!newIds_.empty()) words.LastId = std::max(words.LastId, newIds_.back());
    IdRegistry lists {listId_, ListIds()};
    lists.Ids.push_back(listId_);

    Step(4);
    if (auto r = WriteIdRegistry(StagedWordRegistry(), words); !r) return DropStaged(r);
    Step(5);
    if (auto r = WriteIdRegistry(StagedListRegistry(), lists, 16); !r) return DropStaged(r);
    // Everything the batch wrote reaches the disk in one sync before the decisive step.
    if (auto r = beforeDecisive.Finish(); !r) return DropStaged(r);
    // The decisive step: once the word registry is in place, the rest is completed at any next start.
    Step(6);
    if (auto r = binio::RenameDurably(StagedWordRegistry(), WordRegistryPath()); !r) return DropStaged(r);
    decided_ = true;
    LoadWordRegistry();
    // From here on a failure leaves what FinishInterruptedBatch completes at the next start.
    Step(7);
    if (auto r = binio::RenameDurably(StagedListRegistry(), ListRegistryPath()); !r) return r;
    ReloadListRegistry();
    Step(8);
    {
        // The recount is redone at the next start until its file is gone, so one sync at its end does.
        binio::DeferredSyncs once(DataRoot());
        if (auto r = RecountMemberships(installed_, listCounts_); !r) return r;
        if (auto r = once.Finish(); !r) return r;
    }
    if (auto r = Then(binio::RemoveFile(RecountPath()), [] { return binio::RemoveFile(JournalPath()); }); !r) return r;
    StoreWordFilesChanged();
    listId = listId_;
    return {};
}

WriteResult FinishInterruptedBatch()
{
    if (binio::FileExists(StagedWordRegistry())) {
        if (auto r = Then(
                Then(binio::RemoveFile(StagedWordRegistry()), [] { return binio::RemoveFile(StagedListRegistry()); }),
                [] { return binio::RemoveFile(RecountPath()); });
            !r)
            return r;
    }
    if (binio::FileExists(StagedListRegistry()))
        if (auto r = binio::RenameDurably(StagedListRegistry(), ListRegistryPath()); !r) return r;
    if (binio::FileExists(RecountPath())) {
        LoadWordRegistry();
        ReloadListRegistry();
        binio::DeferredSyncs once(DataRoot());
        if (auto r = Then(RecountMemberships(ReadIds(RecountPath())), [&] { return once.Finish(); }); !r) return r;
        if (auto r = binio::RemoveFile(RecountPath()); !r) return r;
    }
    if (!binio::FileExists(JournalPath())) return {};
    const auto registered = ReadIdRegistryStrict(WordRegistryPath());
    if (!registered.registry) return {};
    const std::set<std::int32_t> known(registered.registry->Ids.begin(), registered.registry->Ids.end());
    for (const std::int32_t id : ReadIds(JournalPath()))
        if (!known.contains(id))
            if (auto r = RemoveWordFiles(id); !r) return r;
    return binio::RemoveFile(JournalPath());
}

void SetBatchStepHook(std::function<void(int step)> hook)
{
    stepHook = std::move(hook);
}
