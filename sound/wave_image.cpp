/*
 * Puts a WAVE header built from the shared format constants in front of raw samples, giving a
 * complete file image in memory.
 */
#include "wave_image.h"

#include <cstring>

#include "binary_io.h"
#include "sound_format.h"

namespace sound {

std::vector<std::uint8_t> BuildWaveImage(const SampleBytes &bytes)
{
    const auto n = static_cast<std::uint32_t>(bytes.size());
    std::vector<std::uint8_t> image(kWaveHeaderBytes + bytes.size());
    std::uint8_t *p = image.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes, 44 - 8 + n: 1000 sample bytes give 1036 here and
    // 1000 at offset 40.
    binio::PutUInt32(image, 4, 36 + n);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    binio::PutUInt32(image, 16, 16);
    binio::PutUInt16(image, 20, 1);
    binio::PutUInt16(image, 22, kChannels);
    binio::PutUInt32(image, 24, kSampleRate);
    binio::PutUInt32(image, 28, kBytesPerSecond);
    binio::PutUInt16(image, 32, kBlockAlign);
    binio::PutUInt16(image, 34, kBitsPerSample);
    std::memcpy(p + 36, "data", 4);
    binio::PutUInt32(image, 40, n);
    if (n > 0) std::memcpy(p + kWaveHeaderBytes, bytes.data(), n);
    return image;
}

}  // namespace sound
