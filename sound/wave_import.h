#pragma once
#include <string>

#include "sample_buffer.h"

namespace sound {

enum class WaveImportStatus { Ok, ReadError, NotWave, IncompatibleFormat, NoData };

struct WaveImport {
    WaveImportStatus status = WaveImportStatus::ReadError;
    SampleBytes samples;
};

// Reads a WAVE file from disk that must already be in the shared sound format.
WaveImport ReadWaveFile(const std::string &path);

// The learner-facing text for a failed import (empty for Ok).
const char *WaveImportMessage(WaveImportStatus status);

}  // namespace sound
