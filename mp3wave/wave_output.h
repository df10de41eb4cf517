#pragma once
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>

namespace wavforge {

// The WAVE file being written: a frame of interleaved 16-bit samples is collected with
// Append and written with WriteFrame; Close fills in the chunk sizes.
class WaveOutput {
public:
    WaveOutput() = default;
    ~WaveOutput();
    WaveOutput(const WaveOutput &) = delete;
    WaveOutput &operator=(const WaveOutput &) = delete;

    // Creates the file and writes the RIFF, "fmt " (18 bytes) and "data" headers. With
    // explainFailures a failed write is reported with the system's reason.
    bool Open(const std::string &path, int channels, int sampleRate, bool explainFailures = false);

    // Appends one synthesis step (32 samples) of a channel; WriteFrame interleaves the channels.
    void Append(int channel, const std::int16_t *samples)
    {
        int &count = count_[channel];
        if (count + 32 > kFrameSamples) return;
        std::memcpy(channel_[channel] + count, samples, 32 * sizeof(std::int16_t));
        count += 32;
    }

    // Keeps only `keep` sample frames (each channel's sample at one instant) after the first `skip`.
    void Trim(std::uint64_t skip, std::uint64_t keep)
    {
        skip_ = skip;
        end_ = keep > UINT64_MAX - skip ? UINT64_MAX : skip + keep;
    }

    // Writes the collected frame; false when writing failed, the file reached the RIFF size
    // limit or the trimmed length.
    bool WriteFrame();
    // Finishes the file; false when it could not be completed.
    bool Close();
    // Closes and deletes an unfinished file.
    void Discard();

    bool Failed() const { return failed_; }
    std::uint64_t DataBytes() const { return dataBytes_; }

private:
    void ResetFrame();
    void ReportWrite(const char *plainLine) const;

    std::FILE *file_ = nullptr;
    std::string path_;
    int channels_ = 1;
    std::uint64_t dataBytes_ = 0;
    std::uint64_t position_ = 0;  // sample frames collected so far, written or trimmed
    std::uint64_t skip_ = 0;
    std::uint64_t end_ = UINT64_MAX;
    bool full_ = false;
    bool failed_ = false;
    bool explain_ = false;
    static constexpr int kFrameSamples = 1152;
    int count_[2] = {0, 0};
    std::int16_t channel_[2][kFrameSamples] = {};
    std::int16_t frame_[kFrameSamples * 2] = {};  // little-endian in the file
};

}  // namespace wavforge
