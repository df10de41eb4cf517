#pragma once
#include <cstdint>

namespace sound {

// The one PCM format every recording is kept in: 22050 Hz, 16-bit signed little-endian, mono.
inline constexpr int kSampleRate = 22050;
inline constexpr int kChannels = 1;
inline constexpr int kBitsPerSample = 16;
inline constexpr int kBlockAlign = 2;
inline constexpr int kBytesPerSecond = kSampleRate * kBlockAlign;

// Length in hundredths of a second: halves first, then scales, each step truncating.
constexpr std::uint32_t LengthHundredths(std::uint32_t byteCount)
{
    return static_cast<std::uint32_t>(std::uint64_t {byteCount / 2} * 100 / kSampleRate);
}

// The shorter play-time estimate (about 0.69 of the true length) that drives the Play button.
constexpr std::uint32_t PlayTimeMs(std::uint32_t byteCount)
{
    return byteCount >> 6;
}

}  // namespace sound
