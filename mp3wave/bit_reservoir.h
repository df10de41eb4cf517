#pragma once
#include "bit_reader.h"

#include <cstdint>

namespace wavforge {

// Layer III main data of the recent frames. A frame's granules may start in earlier
// frames' bytes (main_data_begin bytes back); the reservoir keeps the last kSize bytes
// in a ring and lays out the bytes of the current frame's granules for reading.
class BitReservoir {
public:
    static constexpr int kSize = 8192;

    // Appends a frame's main data. Returns false when `back` bytes before it are not held
    // (as at the start of a stream); the data is kept for later frames either way.
    bool PutFrame(const std::uint8_t *data, int size, int back);

    // Reader over the bytes from `back` before the last frame to its end.
    BitReader &Reader() { return reader_; }

private:
    std::uint8_t ring_[kSize] = {};
    std::uint64_t total_ = 0;  // bytes ever put; the ring index is its low bits
    std::uint8_t linear_[kSize + 16] = {};
    BitReader reader_;
};

}  // namespace wavforge
