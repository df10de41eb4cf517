#pragma once
#include <cstdint>

namespace wavforge {

// The frame checksum of MPEG audio: generator 0x8005, register preset to 0xFFFF.
class Crc16 {
public:
    void Reset() { reg_ = 0xFFFF; }

    // Feeds the low n bits of value, most significant first.
    void Add(std::uint32_t value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            const unsigned bit = (value >> i) & 1u;
            const unsigned top = (reg_ >> 15) & 1u;
            reg_ = static_cast<std::uint16_t>(reg_ << 1);
            if (top != bit) reg_ ^= 0x8005;
        }
    }

    std::uint16_t Value() const { return reg_; }

private:
    std::uint16_t reg_ = 0xFFFF;
};

}  // namespace wavforge
