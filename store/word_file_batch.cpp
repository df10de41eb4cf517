#include "word_file_batch.h"

#include "binary_io.h"
#include "data_root.h"
#include "learning_list.h"
#include "registry_file.h"
#include "store_host.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <cstdio>

namespace {

std::function<void(int)> stepHook;

void Step(int n)
{
    if (stepHook) stepHook(n);
}

// The registries as they are to be, staged beside the real ones, and the installed words whose
// ListCount follows the commit. A staged word registry means the commit has not happened yet.
std::string StagedWordRegistry() { return WordRegistryPath() + ".new"; }
std::string StagedListRegistry() { return ListRegistryPath() + ".new"; }
std::string RecountPath() { return DataRoot() + "data/batch.recount"; }

void RecountMemberships(const std::vector<std::int32_t> &words)
{
    for (const std::int32_t id : words) {
        if (!binio::FileExists(WordRecordPath(id))) continue;
        int held = 0;
        for (const auto &[listId, times] : ListsHolding(id)) held += times;
        WordRecord r = ReadWord(id);
        if (r.ListCount == held) continue;
        r.ListCount = held;
        WriteWord(r, id);
    }
}

// Records and recordings written from `from` on under identifiers the registry on disk never handed out.
void RemoveUnregisteredWords(std::int32_t from)
{
    for (std::int32_t id = std::max(from, ReadIdRegistry(WordRegistryPath()).LastId + 1); binio::FileExists(WordRecordPath(id)); ++id) {
        binio::RemoveFile(RecordingPath(id, false));
        binio::RemoveFile(RecordingPath(id, true));
        binio::RemoveFile(WordRecordPath(id));
    }
}

std::vector<std::int32_t> ReadRecountFile()
{
    std::vector<std::int32_t> ids;
    if (const auto bytes = binio::ReadFile(RecountPath()))
        for (std::size_t at = 0; at + 4 <= bytes->size(); at += 4) ids.push_back(binio::GetInt32(*bytes, at));
    return ids;
}

}  // namespace

WordFileBatch::WordFileBatch(std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone)
    : header_(NewListHeader(name, isCustom, exerciseAlone, 0)), listId_(LastListId() + 1), firstWordId_(LastWordId() + 1)
{
    // Whatever a killed batch left under the identifiers this one hands out must not stick to its words.
    RemoveUnregisteredWords(firstWordId_);
}

WordFileBatch::~WordFileBatch()
{
    if (!committed_) RemoveUnregisteredWords(firstWordId_);
}

std::int32_t WordFileBatch::AddNewWord(WordRecord record)
{
    const std::int32_t id = NextWordId();
    record.LearningState = StateWaiting;
    record.WindowProgress = 0;
    record.WordId = id;
    binio::WriteNewFile(WordRecordPath(id), EncodeWordRecord(record));
    if (record.IsCompleted()) ++header_.CompletedCount;
    members_.push_back(id);
    ++newWords_;
    return id;
}

void WordFileBatch::AddInstalledWord(std::int32_t id)
{
    const WordRecord r = ReadWord(id);
    if (r.IsCompleted()) ++header_.CompletedCount;
    if (r.LearningState == StateInWindow) ++header_.WindowCount;
    members_.push_back(id);
    installed_.push_back(id);
}

std::int32_t WordFileBatch::Commit(std::int32_t windowSize)
{
    Step(1);
    header_.MemberCount = static_cast<std::int32_t>(members_.size());
    // Only new words: all wait and no other word file holds them, so SetWindowSize would let the
    // first members enter; done here without reading every record back.
    const bool onlyNewWords = installed_.empty();
    if (onlyNewWords && windowSize > 0) {
        const std::int32_t size = std::min<std::int32_t>(windowSize, header_.MemberCount);
        for (std::int32_t i = 0; i < size; ++i) SetLearningState(members_[static_cast<std::size_t>(i)], StateInWindow, 0);
        header_.WindowSize = header_.WindowCount = size;
    }
    binio::Bytes file(ListHeader::Size + 4 * members_.size());
    const auto h = EncodeListHeader(header_);
    std::copy(h.begin(), h.end(), file.begin());
    for (std::size_t i = 0; i < members_.size(); ++i) binio::PutInt32(file, ListHeader::Size + 4 * i, members_[i]);
    binio::WriteNewFile(WordFilePath(listId_), file);

    Step(2);
    if (!onlyNewWords && windowSize >= 0) SetWindowSize(listId_, std::min<std::int32_t>(windowSize, header_.MemberCount));

    Step(3);
    if (!installed_.empty()) {
        binio::Bytes ids(4 * installed_.size());
        for (std::size_t i = 0; i < installed_.size(); ++i) binio::PutInt32(ids, 4 * i, installed_[i]);
        binio::WriteFileAtomic(RecountPath(), ids);
    }
    IdRegistry words {LastWordId(), WordIds()};
    for (std::size_t i = 0; i < newWords_; ++i) words.Ids.push_back(firstWordId_ + static_cast<std::int32_t>(i));
    if (newWords_ > 0) words.LastId = words.Ids.back();
    IdRegistry lists {listId_, ListIds()};
    lists.Ids.push_back(listId_);

    Step(4);
    WriteIdRegistry(StagedWordRegistry(), words);
    Step(5);
    WriteIdRegistry(StagedListRegistry(), lists, 16);
    // The decisive step: once the word registry is in place, the rest is completed at any next start.
    Step(6);
    if (std::rename(StagedWordRegistry().c_str(), WordRegistryPath().c_str()) != 0) {
        binio::RemoveFile(StagedWordRegistry());
        binio::RemoveFile(StagedListRegistry());
        binio::RemoveFile(RecountPath());
        return -1;
    }
    Step(7);
    std::rename(StagedListRegistry().c_str(), ListRegistryPath().c_str());
    LoadWordRegistry();
    ReloadListRegistry();
    Step(8);
    RecountMemberships(installed_);
    binio::RemoveFile(RecountPath());
    committed_ = true;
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
    if (binio::FileExists(StagedListRegistry())) std::rename(StagedListRegistry().c_str(), ListRegistryPath().c_str());
    if (binio::FileExists(RecountPath())) {
        LoadWordRegistry();
        ReloadListRegistry();
        RecountMemberships(ReadRecountFile());
        binio::RemoveFile(RecountPath());
    }
    // Words of a batch that never committed lie above the last registered identifier.
    RemoveUnregisteredWords(1);
}

void SetBatchStepHook(std::function<void(int step)> hook)
{
    stepHook = std::move(hook);
}
