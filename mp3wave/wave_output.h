#pragma once
#include <bit>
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

    // Creates the file and writes the RIFF, "fmt " (18 bytes) and "data" headers.
    bool Open(const std::string &path, int channels, int sampleRate);

    // Appends one synthesis step (32 samples) of a channel; the channels interleave.
    void Append(int channel, const std::int16_t *samples)
    {
        std::size_t pos = pos_[channel];
        const std::size_t stride = static_cast<std::size_t>(stride_);
        if (pos + 31 * stride + 1 >= sizeof frame_)
            return;
        if constexpr (std::endian::native == std::endian::little) {
            for (int i = 0; i < 32; ++i, pos += stride)
                std::memcpy(frame_ + pos, samples + i, 2);
        } else {
            for (int i = 0; i < 32; ++i, pos += stride) {
                frame_[pos] = static_cast<std::uint8_t>(samples[i] & 0xFF);
                frame_[pos + 1] = static_cast<std::uint8_t>((samples[i] >> 8) & 0xFF);
            }
        }
        pos_[channel] = pos;
    }

    // Writes the collected frame; false when writing failed or the file reached the RIFF size limit.
    bool WriteFrame();
    // Finishes the file; false when it could not be completed.
    bool Close();
    // Closes and deletes an unfinished file.
    void Discard();

    bool Failed() const { return failed_; }
    int Channels() const { return channels_; }
    std::uint64_t DataBytes() const { return dataBytes_; }

private:
    void ResetFrame();

    std::FILE *file_ = nullptr;
    std::string path_;
    int channels_ = 1;
    int stride_ = 2;
    std::uint64_t dataBytes_ = 0;
    bool full_ = false;
    bool failed_ = false;
    std::size_t pos_[2] = {0, 2};
    std::uint8_t frame_[1152 * 2 * 2] = {};
};

}  // namespace wavforge
