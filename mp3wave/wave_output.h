#pragma once
#include <cstdint>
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

    void Append(int channel, std::int16_t sample)
    {
        std::size_t &pos = pos_[channel];
        if (pos + 1 < sizeof frame_) {
            frame_[pos] = static_cast<std::uint8_t>(sample & 0xFF);
            frame_[pos + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
            pos += static_cast<std::size_t>(stride_);
        }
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
