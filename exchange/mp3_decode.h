#pragma once
// MP3 recordings carried in exchange files become the program's sound format: decoded in memory
// with libmpg123, mixed to one channel and resampled to 22050 Hz with a band-limited resampler.
#include <cstdint>
#include <span>
#include <vector>

namespace exchange {

// 16-bit little-endian mono samples at 22050 Hz; empty when nothing decodes.
std::vector<std::uint8_t> DecodeMp3ToSamples(std::span<const std::uint8_t> mp3);

}  // namespace exchange
