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
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

std::function<void(int)> stepHook;
constexpr std::int64_t ListCountOffset = 1224;

void Step(int n)
{
    if (stepHook) stepHook(n);
}

// The registries as they are to be, staged beside the real ones, and the installed words whose
// ListCount follows the commit. A staged word registry means the commit has not happened yet.
std::string StagedWordRegistry() { return WordRegistryPath() + ".new"; }
std::string StagedListRegistry() { return ListRegistryPath() + ".new"; }
std::string RecountPath() { return DataRoot() + "data/batch.recount"; }
// The identifiers a batch handed out, noted before each record is written.
std::string JournalPath() { return DataRoot() + "data/batch.journal"; }

// Sets a record's ListCount in place when it differs: the one field a recount changes, read and
// written through one open file. False when the record cannot be opened or is too short.
bool SetListCount(std::int32_t id, std::int32_t count)
{
    const int fd = ::open(WordRecordPath(id).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<std::uint8_t, 4> bytes {};
    bool ok = ::pread(fd, bytes.data(), bytes.size(), ListCountOffset) == static_cast<ssize_t>(bytes.size());
    if (ok && binio::GetInt32(bytes, 0) != count) {
        binio::PutInt32(bytes, 0, count);
        ok = binio::WriteAllAt(fd, bytes, ListCountOffset);
    }
    ::close(fd);
    return ok;
}

void RecountMemberships(const std::vector<std::int32_t> &words)
{
    MembershipIndex index;
    for (const std::int32_t id : words) {
        int held = 0;
        for (const auto &[listId, times] : index.For(id)) held += times;
        // A word deleted since is skipped; whether it exists is only asked when the patch fails.
        if (!SetListCount(id, held) && binio::FileExists(WordRecordPath(id))) {
            // A damaged record: ReadWord reports it.
            WordRecord r = ReadWord(id);
            r.ListCount = held;
            WriteWord(r, id);
        }
    }
}

void RemoveWordFiles(std::int32_t id)
{
    binio::RemoveFile(RecordingPath(id, false));
    binio::RemoveFile(RecordingPath(id, true));
    binio::RemoveFile(WordRecordPath(id));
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
    binio::SyncFolderOf(JournalPath());
}

WordFileBatch::~WordFileBatch()
{
    if (journal_ >= 0) ::close(journal_);
    // Past the decisive step the words are registered: the next start completes the rest.
    if (decided_) return;
    if (wroteWordFile_) binio::RemoveFile(WordFilePath(listId_));
    for (const std::int32_t id : newIds_) RemoveWordFiles(id);
    binio::RemoveFile(JournalPath());
}

std::int32_t WordFileBatch::NextWordId() const
{
    return NextFreeWordId(newIds_.empty() ? LastWordId() : newIds_.back());
}

std::int32_t WordFileBatch::AddNewWord(WordRecord record)
{
    const std::int32_t id = NextWordId();
    // Noted before the record exists, so a killed batch's words are found and only they are removed.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, id);
    if (journal_ >= 0) (void)!::write(journal_, idBytes.data(), idBytes.size());
    PrepareNewRecord(record, id);
    binio::WriteNewFile(WordRecordPath(id), EncodeWordRecord(record), binio::Sync::Later);
    if (record.IsCompleted()) ++header_.CompletedCount;
    learningStates_[id] = record.LearningState;
    members_.push_back(id);
    newIds_.push_back(id);
    return id;
}

void WordFileBatch::AddInstalledWord(std::int32_t id)
{
    AddInstalledWord(id, ReadWord(id));
}

void WordFileBatch::AddInstalledWord(std::int32_t id, const WordRecord &r)
{
    if (r.IsCompleted()) ++header_.CompletedCount;
    if (r.LearningState == StateInWindow) ++header_.WindowCount;
    if (r.LearningState > 1) LowerReviewBound(r.LearningState);
    learningStates_[id] = r.LearningState;
    members_.push_back(id);
    installed_.push_back(id);
}

std::int32_t WordFileBatch::Commit(std::int32_t windowSize)
{
    Step(1);
    header_.MemberCount = static_cast<std::int32_t>(members_.size());
    binio::Bytes file(ListHeader::Size + 4 * members_.size());
    const auto h = EncodeListHeader(header_);
    std::copy(h.begin(), h.end(), file.begin());
    for (std::size_t i = 0; i < members_.size(); ++i) binio::PutInt32(file, ListHeader::Size + 4 * i, members_[i]);
    wroteWordFile_ = true;
    binio::WriteNewFile(WordFilePath(listId_), file, binio::Sync::Later);

    Step(2);
    if (windowSize >= 0) {
        // Words moving in or out of learning lists reach the disk with the sync before the decisive
        // step; a crash before it leaves counts that the start-up check repairs.
        binio::DeferredSyncs once(DataRoot());
        FillWindowTo(listId_, std::min<std::int32_t>(windowSize, header_.MemberCount), learningStates_);
    }

    Step(3);
    if (!installed_.empty()) binio::WriteFileAtomic(RecountPath(), EncodeIds(installed_));
    IdRegistry words {LastWordId(), WordIds()};
    for (const std::int32_t id : newIds_) words.Ids.push_back(id);
    if (!newIds_.empty()) words.LastId = std::max(words.LastId, newIds_.back());
    IdRegistry lists {listId_, ListIds()};
    lists.Ids.push_back(listId_);

    Step(4);
    WriteIdRegistry(StagedWordRegistry(), words);
    Step(5);
    WriteIdRegistry(StagedListRegistry(), lists, 16);
    // Everything the batch wrote reaches the disk in one sync before the decisive step.
    binio::SyncFileSystem(DataRoot());
    // The decisive step: once the word registry is in place, the rest is completed at any next start.
    Step(6);
    if (!binio::RenameDurably(StagedWordRegistry(), WordRegistryPath())) {
        binio::RemoveFile(StagedWordRegistry());
        binio::RemoveFile(StagedListRegistry());
        binio::RemoveFile(RecountPath());
        return -1;
    }
    decided_ = true;
    Step(7);
    binio::RenameDurably(StagedListRegistry(), ListRegistryPath());
    LoadWordRegistry();
    ReloadListRegistry();
    Step(8);
    {
        // The recount is redone at the next start until its file is gone, so one sync at its end does.
        binio::DeferredSyncs once(DataRoot());
        RecountMemberships(installed_);
    }
    binio::RemoveFile(RecountPath());
    binio::RemoveFile(JournalPath());
    StoreWordFilesChanged();
    return listId_;
}

void FinishInterruptedBatch()
{
    if (binio::FileExists(StagedWordRegistry())) {
        binio::RemoveFile(StagedWordRegistry());
        binio::RemoveFile(StagedListRegistry());
        binio::RemoveFile(RecountPath());
    }
    if (binio::FileExists(StagedListRegistry())) binio::RenameDurably(StagedListRegistry(), ListRegistryPath());
    if (binio::FileExists(RecountPath())) {
        LoadWordRegistry();
        ReloadListRegistry();
        RecountMemberships(ReadIds(RecountPath()));
        binio::RemoveFile(RecountPath());
    }
    if (!binio::FileExists(JournalPath())) return;
    const auto registered = ReadIdRegistryStrict(WordRegistryPath());
    if (!registered.registry) return;
    const std::set<std::int32_t> known(registered.registry->Ids.begin(), registered.registry->Ids.end());
    for (const std::int32_t id : ReadIds(JournalPath()))
        if (!known.contains(id)) RemoveWordFiles(id);
    binio::RemoveFile(JournalPath());
}

void SetBatchStepHook(std::function<void(int step)> hook)
{
    stepHook = std::move(hook);
}
