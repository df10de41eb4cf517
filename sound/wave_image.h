#pragma once
#include "sample_buffer.h"

namespace sound {

inline constexpr std::size_t kWaveHeaderBytes = 44;

// A canonical 44-byte-header RIFF WAVE image of the samples, in the shared sound format.
std::vector<std::uint8_t> BuildWaveImage(const SampleBytes &bytes);

}  // namespace sound
