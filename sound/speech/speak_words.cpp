/*
 * Gives many words a spoken recording in one pass. SpeakWords takes each identifier through the
 * duplicate check, the existing-recording check and the voice, then stages the samples in a
 * RecordingBatch that it commits in slices. The first failure of voice or disk ends the loop and
 * is returned as text beside the counts.
 */
#include "speak_words.h"

#include "data_root.h"
#include "recording_batch.h"
#include "store.h"
#include "vfs_file.h"
#include "speech.h"
#include "words.h"

#include <set>

namespace speech {
namespace {

// Words between two commits: a kill loses at most their work, and one sync of the whole file
// system (slow while other programs write) serves them all.
constexpr std::size_t WordsPerCommit = 250;

}  // namespace

bool HasRecording(std::int32_t wordId)
{
    const auto count = sound::ReadSoundFileCount(RecordingPath(CurrentStore(), wordId, false));
    return count && *count > 0;
}

SpeakCounts SpeakWords(const std::vector<std::int32_t> &ids, bool overwrite,
                       const std::function<void(std::size_t done)> &progress)
{
    SpeakCounts counts;
    sound::RecordingBatch batch;
    std::set<std::int32_t> seen;
    std::size_t done = 0;
    for (const std::int32_t id : ids) {
        // A repeated identifier is skipped before progress is called, so the last number reported
        // can be below ids.size().
        if (!seen.insert(id).second) continue;
        const std::u16string word = ReadWord(CurrentStore(), id).WordText();
        if (!overwrite && HasRecording(id)) {
            ++counts.hadRecording;
        } else if (SpeakableText(word).empty()) {
            ++counts.noWord;
        } else {
            Spoken spoken = SpeakGerman(word);
            if (!spoken.problem.empty()) {
                counts.problem = spoken.problem;
                break;
            }
            if (spoken.samples.empty()) {
                ++counts.noWord;
            } else if (auto added = batch.Add(id, spoken.samples); added) {
                ++counts.spoken;
                // A successful commit empties the staged list, so the count starts again from 0.
                if (batch.Staged() >= WordsPerCommit)
                    if (auto committed = batch.Commit(); !committed) {
                        counts.problem = committed.Message();
                        break;
                    }
            } else {
                counts.problem = added.Message();
                break;
            }
        }
        if (progress) progress(++done);
    }
    // Runs after a break too, to put in place what was staged before the failure; an earlier
    // problem is kept over a commit error.
    if (auto committed = batch.Commit(); !committed && counts.problem.empty()) counts.problem = committed.Message();
    return counts;
}

}  // namespace speech
