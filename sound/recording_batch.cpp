#include "recording_batch.h"

#include "data_root.h"
#include "store.h"
#include "vfs_file.h"
#include "words.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace sound {
namespace {

std::string JournalPath()
{
    return DataRoot(CurrentStore()) + "data/recordings.journal";
}
std::string StagedPath(std::int32_t id)
{
    return RecordingPath(CurrentStore(), id, false) + ".new";
}

// The word's record, when its file holds a whole one.
std::optional<WordRecord> RecordIfWhole(std::int32_t id)
{
    const auto bytes = binio::ReadFile(WordRecordPath(CurrentStore(), id));
    if (!bytes || bytes->size() < WordRecord::Size) return std::nullopt;
    return DecodeWordRecord(*bytes);
}

}  // namespace

RecordingBatch::RecordingBatch()
{
    // A journal left by a killed batch was dealt with at start; an empty one here is ours.
    journal_ = ::open(JournalPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (journal_ < 0) journalOpened_ = WriteResult::Failed(JournalPath(), errno);
}

RecordingBatch::~RecordingBatch()
{
    // A failure here leaves the journal, which the next start finishes from.
    const WriteResult committed = Commit();
    if (journal_ >= 0) ::close(journal_);
    if (!committed) return;
    // The journal goes once the last slice is on disk.
    if (committed_ && !binio::SyncFileSystem(DataRoot(CurrentStore()))) return;
    (void)binio::RemoveFile(JournalPath());
}

WriteResult RecordingBatch::Add(std::int32_t wordId, const SampleBytes &samples)
{
    if (!journalOpened_) return journalOpened_;
    if (samples.empty()) return WriteResult::Failed(StagedPath(wordId), ENODATA);
    // Noted before the staged file exists, so the next start finds every one a kill leaves.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, wordId);
    if (auto noted = binio::Append(journal_, idBytes, JournalPath()); !noted) return noted;
    if (auto saved = SaveSoundFile(StagedPath(wordId), samples, binio::Sync::Later); !saved) {
        (void)binio::RemoveFile(StagedPath(wordId));
        return saved;
    }
    staged_.push_back(wordId);
    return {};
}

WriteResult RecordingBatch::Commit()
{
    if (staged_.empty()) return {};
    // The journal and every staged recording reach the disk before the first one is put in place;
    // the same sync makes the slice committed before durable. The journal keeps its identifiers
    // until the batch ends: at the next start, words already complete are left as they are.
    if (auto r = binio::SyncFileSystem(DataRoot(CurrentStore())); !r) return r;
    const std::vector<std::int32_t> staged = std::move(staged_);
    staged_.clear();
    committed_ = true;
    for (const std::int32_t id : staged) {
        if (auto r = binio::Rename(StagedPath(id), RecordingPath(CurrentStore(), id, false)); !r) {
            (void)binio::RemoveFile(StagedPath(id));
            return r;
        }
        if (auto record = RecordIfWhole(id); record && record->HasSound == 0) {
            record->HasSound = 1;
            if (auto r = WriteWord(CurrentStore(), *record, id, binio::Sync::Later); !r) return r;
        }
    }
    return {};
}

WriteResult FinishInterruptedRecordings()
{
    const auto journal = binio::ReadFile(JournalPath());
    if (!journal) return {};
    for (std::size_t at = 0; at + 4 <= journal->size(); at += 4) {
        const std::int32_t id = binio::GetInt32(*journal, at);
        // Not renamed yet: the word keeps what it had.
        if (auto r = binio::RemoveFile(StagedPath(id)); !r) return r;
        // Renamed, its flag not yet written.
        auto record = RecordIfWhole(id);
        const auto count = ReadSoundFileCount(RecordingPath(CurrentStore(), id, false));
        if (record && record->HasSound == 0 && count && *count > 0) {
            record->HasSound = 1;
            if (auto r = WriteWord(CurrentStore(), *record, id); !r) return r;
        }
    }
    return binio::RemoveFile(JournalPath());
}

}  // namespace sound
