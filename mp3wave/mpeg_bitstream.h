#pragma once
#include "bit_reader.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace wavforge {

// The input side: reads the file through a small window, finds frame headers and holds
// the body of the current frame for bit-wise reading. Never holds the whole file.
class MpegBitstream {
public:
    // The longest frame of the bit-rate tables is 1729 bytes; free-format frames may be longer,
    // up to 640 kbit/s at 32 kHz.
    static constexpr int kMaxFrameSize = 2881;
    static constexpr int kMaxBodySize = kMaxFrameSize;  // with room for a padding slot

    MpegBitstream();
    ~MpegBitstream();
    MpegBitstream(const MpegBitstream &) = delete;
    MpegBitstream &operator=(const MpegBitstream &) = delete;

    bool Open(const std::string &path);
    // Reads from a stream the caller keeps open (memory streams in tests and fuzzing).
    void Attach(std::FILE *file);
    void Close();

    // Finds the next frame header from the current position; false at the end of the input.
    bool FindNextHeader(std::uint32_t &header);
    // Reads the body of the frame whose header was just found; false when the input ends first.
    bool ReadFrameBody(int size);
    std::uint32_t GetBits(int n) { return body_.Get(n); }
    BitReader &Body() { return body_; }
    const std::uint8_t *BodyData() const { return frame_; }
    int BodySize() const { return bodySize_; }

    // The fixed part of the first frame's header; later frames must match it.
    void SetPattern(std::uint32_t header);
    long FrameCount() const { return frames_; }
    // Length of the stream's free-format frames without their padding slot; 0 until measured.
    int FreeSize() const { return freeSize_; }

private:
    void Start();
    std::size_t Fill(std::size_t wanted);
    bool Acceptable(std::uint32_t header) const;
    bool Confirm(std::uint32_t header, int freeSize);
    int MeasureFreeFormat(std::uint32_t header, bool skipped);
    void SkipTag();
    void FindAudioEnd();

    std::FILE *file_ = nullptr;
    bool owned_ = false;
    std::uint64_t fileRead_ = 0;  // bytes taken from the file so far
    std::uint64_t audioEnd_ = 0;  // where the tags at the end begin

    std::uint8_t *window_;
    std::size_t windowPos_ = 0;
    std::size_t windowLen_ = 0;
    std::uint8_t frame_[kMaxBodySize + 8] = {};
    int bodySize_ = 0;
    BitReader body_;
    bool hasPattern_ = false;
    std::uint32_t pattern_ = 0;
    bool firstMono_ = false;
    int freeSize_ = 0;
    long frames_ = 0;
};

}  // namespace wavforge
