#include "recording_batch.h"

#include "data_root.h"
#include "vfs_file.h"
#include "words.h"

#include <array>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace sound {
namespace {

std::string JournalPath() { return DataRoot() + "data/recordings.journal"; }
std::string StagedPath(std::int32_t id) { return RecordingPath(id, false) + ".new"; }

// The word's record, when its file holds a whole one.
std::optional<WordRecord> RecordIfWhole(std::int32_t id)
{
    const auto bytes = binio::ReadFile(WordRecordPath(id));
    if (!bytes || bytes->size() < WordRecord::Size) return std::nullopt;
    return DecodeWordRecord(*bytes);
}

}  // namespace

RecordingBatch::RecordingBatch()
{
    // A journal left by a killed batch was dealt with at start; an empty one here is ours.
    journal_ = ::open(JournalPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
}

RecordingBatch::~RecordingBatch()
{
    Commit();
    // The journal goes once the last slice is on disk.
    if (committed_) binio::SyncFileSystem(DataRoot());
    if (journal_ >= 0) ::close(journal_);
    binio::RemoveFile(JournalPath());
}

bool RecordingBatch::Add(std::int32_t wordId, const SampleBytes &samples)
{
    if (samples.empty() || journal_ < 0) return false;
    // Noted before the staged file exists, so the next start finds every one a kill leaves.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, wordId);
    if (::write(journal_, idBytes.data(), idBytes.size()) != 4) return false;
    if (!SaveSoundFile(StagedPath(wordId), samples, binio::Sync::Later)) {
        binio::RemoveFile(StagedPath(wordId));
        return false;
    }
    staged_.push_back(wordId);
    return true;
}

void RecordingBatch::Commit()
{
    if (staged_.empty()) return;
    // The journal and every staged recording reach the disk before the first one is put in place;
    // the same sync makes the slice committed before durable. The journal keeps its identifiers
    // until the batch ends: at the next start, words already complete are left as they are.
    binio::SyncFileSystem(DataRoot());
    for (const std::int32_t id : staged_) {
        if (std::rename(StagedPath(id).c_str(), RecordingPath(id, false).c_str()) != 0) {
            binio::RemoveFile(StagedPath(id));
            continue;
        }
        if (auto record = RecordIfWhole(id); record && record->HasSound == 0) {
            record->HasSound = 1;
            WriteWord(*record, id, binio::Sync::Later);
        }
    }
    staged_.clear();
    committed_ = true;
}

void FinishInterruptedRecordings()
{
    const auto journal = binio::ReadFile(JournalPath());
    if (!journal) return;
    for (std::size_t at = 0; at + 4 <= journal->size(); at += 4) {
        const std::int32_t id = binio::GetInt32(*journal, at);
        // Not renamed yet: the word keeps what it had.
        binio::RemoveFile(StagedPath(id));
        // Renamed, its flag not yet written.
        auto record = RecordIfWhole(id);
        const auto count = ReadSoundFileCount(RecordingPath(id, false));
        if (record && record->HasSound == 0 && count && *count > 0) {
            record->HasSound = 1;
            WriteWord(*record, id);
        }
    }
    binio::RemoveFile(JournalPath());
}

}  // namespace sound
