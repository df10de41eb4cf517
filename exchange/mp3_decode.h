#pragma once
// MP3 recordings carried in exchange files become the program's sound format: decoded as a stream
// with libmpg123, mixed to one channel and resampled to 22050 Hz with a band-limited resampler.
#include "byte_source.h"
#include "sound_format.h"

#include <cstdint>
#include <span>
#include <vector>

namespace exchange {

// The longest recording an import keeps. No word or example needs a minute; a longer one is a
// damaged or hostile blob (a few megabytes of low-rate frames decode to hours) and is dropped.
inline constexpr std::uint32_t MaxRecordingSeconds = 60;
inline constexpr std::size_t MaxRecordingBytes = std::size_t {MaxRecordingSeconds} * sound::kBytesPerSecond;

// The MP3 at [offset, offset + length) of source, read in slices, as 16-bit little-endian mono
// samples at 22050 Hz. Empty when nothing decodes or when the result would pass
// MaxRecordingBytes; decoding stops as soon as it does.
std::vector<std::uint8_t> DecodeMp3ToSamples(const ByteSource &source, std::uint64_t offset, std::uint64_t length);
std::vector<std::uint8_t> DecodeMp3ToSamples(std::span<const std::uint8_t> mp3);

}  // namespace exchange
