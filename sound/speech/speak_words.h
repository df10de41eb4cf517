#pragma once
// Spoken recordings for many installed words at once, for the command line and the import:
// written through a RecordingBatch, so each word gets its whole recording or keeps what it had.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Store;

namespace speech {

struct SpeakCounts {
    std::size_t spoken = 0;        // words given a new recording
    std::size_t hadRecording = 0;  // left alone: they had one and overwriting was not asked
    std::size_t noWord = 0;        // left alone: no German word to speak (or nothing audible in it)
    std::string problem;           // the voice or the disk failed; the words before it are kept
};

// Whether the word's recording file holds samples. A file is never replaced without overwrite, even
// one whose HasSound flag a damaged store has lost.
bool HasRecording(Store &store, std::int32_t wordId);

// Speaks the German Word of each word (each identifier once) that has no recording, or of every
// word with overwrite. progress gets the number of words handled so far.
SpeakCounts SpeakWords(Store &store, const std::vector<std::int32_t> &ids, bool overwrite,
                       const std::function<void(std::size_t done)> &progress = {});

}  // namespace speech
