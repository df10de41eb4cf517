#pragma once
// Small builders of sample buffers and WAVE files for the sound tests.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "binary_io.h"
#include "sample_buffer.h"
#include "wave_image.h"

namespace testfix {

inline void WriteFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Samples from a list of values.
inline sound::SampleBytes Samples(const std::vector<int> &values)
{
    sound::SampleBytes bytes(values.size() * 2);
    for (std::size_t i = 0; i < values.size(); ++i) sound::SetSampleAt(bytes, i, static_cast<std::int16_t>(values[i]));
    return bytes;
}

// count samples of a sawtooth that visits every amplitude band.
inline sound::SampleBytes Ramp(std::size_t count)
{
    sound::SampleBytes bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        sound::SetSampleAt(bytes, i, static_cast<std::int16_t>(static_cast<int>(i * 997 % 60000) - 30000));
    return bytes;
}

// A WAVE file with the given format fields; extraChunk goes between "fmt " and "data".
inline std::vector<std::uint8_t> WaveFile(const sound::SampleBytes &samples, std::uint32_t rate = 22050,
                                          std::uint16_t channels = 1, std::uint16_t bits = 16,
                                          const std::vector<std::uint8_t> &extraChunk = {})
{
    auto image = sound::BuildWaveImage(samples);
    binio::PutUInt32(image, 24, rate);
    binio::PutUInt16(image, 22, channels);
    binio::PutUInt16(image, 34, bits);
    image.insert(image.begin() + 36, extraChunk.begin(), extraChunk.end());
    binio::PutUInt32(image, 4, static_cast<std::uint32_t>(image.size() - 8));
    return image;
}

// A "LIST" chunk of the given payload length.
inline std::vector<std::uint8_t> ListChunk(std::uint32_t payload)
{
    std::vector<std::uint8_t> chunk {'L', 'I', 'S', 'T', 0, 0, 0, 0};
    binio::PutUInt32(chunk, 4, payload);
    for (std::uint32_t i = 0; i < payload; ++i) chunk.push_back(static_cast<std::uint8_t>('a' + i % 26));
    return chunk;
}

// A chunk with its id, size field and payload, padded to an even length unless told not to.
inline std::vector<std::uint8_t> Chunk(const char (&id)[5], const std::vector<std::uint8_t> &payload,
                                       std::uint32_t sizeField, bool pad = true)
{
    std::vector<std::uint8_t> chunk(id, id + 4);
    chunk.resize(8);
    binio::PutUInt32(chunk, 4, sizeField);
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    if (pad && payload.size() % 2) chunk.push_back(0);
    return chunk;
}
inline std::vector<std::uint8_t> Chunk(const char (&id)[5], const std::vector<std::uint8_t> &payload)
{
    return Chunk(id, payload, static_cast<std::uint32_t>(payload.size()));
}
inline std::vector<std::uint8_t> TextPayload(const std::string &text)
{
    return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> FmtChunk(std::uint32_t rate = 22050, std::uint16_t channels = 1,
                                          std::uint16_t bits = 16)
{
    std::vector<std::uint8_t> fmt(16);
    binio::PutUInt16(fmt, 0, 1);
    binio::PutUInt16(fmt, 2, channels);
    binio::PutUInt32(fmt, 4, rate);
    binio::PutUInt32(fmt, 8, rate * channels * bits / 8);
    binio::PutUInt16(fmt, 12, static_cast<std::uint16_t>(channels * bits / 8));
    binio::PutUInt16(fmt, 14, bits);
    return Chunk("fmt ", fmt);
}

// "RIFF", its size, "WAVE" and the chunks as given.
inline std::vector<std::uint8_t> Riff(const std::vector<std::vector<std::uint8_t>> &chunks)
{
    std::vector<std::uint8_t> file {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto &c : chunks) file.insert(file.end(), c.begin(), c.end());
    binio::PutUInt32(file, 4, static_cast<std::uint32_t>(file.size() - 8));
    return file;
}

}  // namespace testfix
