#include "wave_image.h"

#include <cstring>

#include "byte_order.h"
#include "sound_format.h"

namespace sound {

std::vector<std::uint8_t> BuildWaveImage(const SampleBytes &bytes)
{
    const auto n = static_cast<std::uint32_t>(bytes.size());
    std::vector<std::uint8_t> image(kWaveHeaderBytes + bytes.size());
    std::uint8_t *p = image.data();
    std::memcpy(p, "RIFF", 4);
    WriteU32(p + 4, 36 + n);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    WriteU32(p + 16, 16);
    WriteU16(p + 20, 1);
    WriteU16(p + 22, kChannels);
    WriteU32(p + 24, kSampleRate);
    WriteU32(p + 28, kBytesPerSecond);
    WriteU16(p + 32, kBlockAlign);
    WriteU16(p + 34, kBitsPerSample);
    std::memcpy(p + 36, "data", 4);
    WriteU32(p + 40, n);
    if (n > 0)
        std::memcpy(p + kWaveHeaderBytes, bytes.data(), n);
    return image;
}

}  // namespace sound
