#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

// Raw sample bytes in the shared sound format; its size is the byte count N.
using SampleBytes = std::vector<std::uint8_t>;

inline std::size_t SampleCount(const SampleBytes &bytes)
{
    return bytes.size() / 2;
}

inline std::int16_t SampleAt(const SampleBytes &bytes, std::size_t index)
{
    return static_cast<std::int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

void SetSampleAt(SampleBytes &bytes, std::size_t index, std::int16_t value);

// Scales every sample so the peak of every fourth sample reaches full scale.
// A silent or empty recording is left unchanged. Returns whether anything was scaled.
bool NormaliseVolume(SampleBytes &bytes);

}  // namespace sound
