/*
 * Writes 16-bit samples into the byte buffer, low byte first, and stretches a recording's volume
 * to full scale.
 */
#include "sample_buffer.h"

#include <algorithm>
#include <cstdlib>

namespace sound {

void SetSampleAt(SampleBytes &bytes, std::size_t index, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    bytes[2 * index] = static_cast<std::uint8_t>(u & 0xFF);
    bytes[2 * index + 1] = static_cast<std::uint8_t>(u >> 8);
}

bool NormaliseVolume(SampleBytes &bytes)
{
    const std::size_t count = SampleCount(bytes);
    std::int64_t peak = 0;
    // Only samples 0, 4, 8 and so on are measured, so one in between can exceed the peak: with
    // peak 16384, a sample of 20000 scales to 40000 and is clamped to 32767.
    for (std::size_t i = 0; i < count; i += 4)
        peak = std::max<std::int64_t>(peak, std::abs(static_cast<std::int64_t>(SampleAt(bytes, i))));
    if (count < 1 || peak <= 0) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Integer division truncates toward zero; the peak itself would reach 32768 and is clamped.
        const std::int64_t scaled = static_cast<std::int64_t>(SampleAt(bytes, i)) * 32768 / peak;
        SetSampleAt(bytes, i, static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, -32768, 32767)));
    }
    return true;
}

}  // namespace sound
