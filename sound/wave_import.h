#pragma once
#include <string>

#include "sample_buffer.h"

namespace sound {

enum class WaveImportStatus { Ok, ReadError, NotWave, IncompatibleFormat, NoData, Incomplete };

struct WaveImport {
    WaveImportStatus status = WaveImportStatus::ReadError;
    SampleBytes samples;
};

// Reads a WAVE file from disk that must already be in the shared sound format.
// The RIFF chunk list is walked for "fmt " and "data"; only a file whose chunk list is
// broken falls back to the format at fixed offsets and a byte search for "data".
WaveImport ReadWaveFile(const std::string &path);

// The learner-facing text for a failed import (empty for Ok).
const char *WaveImportMessage(WaveImportStatus status);

}  // namespace sound
