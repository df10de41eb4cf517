#pragma once
// New recordings for installed words, written so that a program killed at any moment leaves each
// word either as it was or with its whole new recording and HasSound set, never half a file. Each
// recording is staged beside the word's own and its word noted in a journal first; Commit syncs
// them all once, then renames each over the word's recording and sets HasSound; the end of the
// batch syncs once more and removes the journal.
// FinishInterruptedRecordings, at the next start, completes the words a killed commit had
// renamed and removes the staged recordings it had not.
#include "sample_buffer.h"
#include "write_result.h"

#include <cstdint>
#include <vector>

struct Store;

namespace sound {

class RecordingBatch {
public:
    RecordingBatch(Store &store);
    // Commits what is staged and, once it is on disk, removes the journal.
    ~RecordingBatch();
    RecordingBatch(const RecordingBatch &) = delete;
    RecordingBatch &operator=(const RecordingBatch &) = delete;

    // Stages the word's new recording; on failure (or when it is empty) nothing is staged.
    WriteResult Add(std::int32_t wordId, const SampleBytes &samples);
    // Puts every staged recording in place, each with its word's HasSound set.
    WriteResult Commit();
    std::size_t Staged() const { return staged_.size(); }

private:
    Store &store_;
    std::vector<std::int32_t> staged_;
    int journal_ = -1;  // open for appending identifiers
    WriteResult journalOpened_;
    bool committed_ = false;
};

// Run at start after PrepareDataFolders, before anything reads recordings.
WriteResult FinishInterruptedRecordings(Store &store);

}  // namespace sound
