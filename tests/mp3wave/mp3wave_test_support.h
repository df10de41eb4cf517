#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mp3test {

struct WaveFile {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    int fmtSize = 0;
    int extraSize = -1;
    std::uint32_t riffSize = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples;
};

// Reads a WAVE file as written by the decoder; fails the current test when it is not one.
WaveFile ReadWave(const std::filesystem::path &path);

// The samples of any 16-bit PCM WAVE file (as sox writes them: its chunks walked to "data").
std::vector<std::int16_t> ReadSourceSamples(const std::filesystem::path &path);

struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// libmpg123's decoding as the oracle, with or without its gapless trimming.
Pcm DecodeWithMpg123(const std::filesystem::path &path, bool gapless = false);

struct Comparison {
    double psnr = 0.0;
    int maxDiff = 0;
    int offsetGranules = 0;  // our samples shifted by this many granules against the reference
    std::size_t compared = 0;
};

// PSNR and largest difference over the shorter length; with granuleShifts > 0 also tries
// whole-granule offsets in both directions and keeps the best.
Comparison Compare(const std::vector<std::int16_t> &ours, const std::vector<std::int16_t> &reference, int channels,
                   int granuleShifts = 0);

std::filesystem::path VectorDir();
// A conformance stream's reference decoding.
std::vector<std::int16_t> ReadReference(const std::string &name);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &path);
void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);
std::vector<std::int16_t> Channel(const std::vector<std::int16_t> &interleaved, int channels, int channel);

// Calls fn with the offset of every frame of a stream of fixed-size frames (no free format),
// from the start to the first byte that is not a frame header.
void ForEachFrame(std::vector<std::uint8_t> &bytes, const std::function<void(std::size_t)> &fn);

// Runs a shell command quietly; true on exit status 0.
bool RunQuietly(const std::string &command);
std::string Quote(const std::filesystem::path &path);

// Makes the sound with sox (`signal` is a sox synth argument list) and encodes it with
// `encoder IN OUT` (a command with its options); the WAVE file stays beside the result as NAME.wav.
std::filesystem::path Encode(const std::filesystem::path &folder, const std::string &name, int sampleRate, int channels,
                             const std::string &signal, const std::string &encoder);

// Encode with lame and `lameOptions`.
std::filesystem::path MakeMp3(const std::filesystem::path &folder, const std::string &name, int sampleRate,
                              int channels, const std::string &signal, const std::string &lameOptions);

}  // namespace mp3test
