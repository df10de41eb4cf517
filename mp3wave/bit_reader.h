#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wavforge {

// Reads big-endian bit fields from a byte span. Reads past the end give zero bits,
// so damaged streams can never make the decoder look outside its buffers.
class BitReader {
public:
    BitReader() = default;
    BitReader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    void Reset(const std::uint8_t *data, std::size_t size)
    {
        data_ = data;
        size_ = size;
        pos_ = 0;
    }

    // The next n bits (0..32) without consuming them.
    std::uint32_t Peek(int n) const
    {
        if (n == 0)
            return 0;
        const std::size_t byte = pos_ >> 3;
        std::uint64_t word = 0;
        if (byte + 8 <= size_) {
            std::memcpy(&word, data_ + byte, 8);
            word = __builtin_bswap64(word);
        } else {
            for (std::size_t i = 0; i < 8; ++i)
                word = (word << 8) | (byte + i < size_ ? data_[byte + i] : 0u);
        }
        word <<= (pos_ & 7);
        return static_cast<std::uint32_t>(word >> (64 - n));
    }

    // Peek(32) with the common case inlined: eight bytes left to load at once.
    std::uint32_t Peek32() const
    {
        const std::size_t byte = pos_ >> 3;
        if (byte + 8 > size_) [[unlikely]]
            return Peek(32);
        std::uint64_t word;
        std::memcpy(&word, data_ + byte, 8);
        return static_cast<std::uint32_t>((__builtin_bswap64(word) << (pos_ & 7)) >> 32);
    }

    void Skip(int n) { pos_ += static_cast<std::size_t>(n); }

    std::uint32_t Get(int n)
    {
        const std::uint32_t v = Peek(n);
        Skip(n);
        return v;
    }

    int GetInt(int n) { return static_cast<int>(Get(n)); }
    bool GetBit() { return Get(1) != 0; }

    std::size_t Position() const { return pos_; }
    void Seek(std::size_t bit) { pos_ = bit; }
    std::size_t SizeBits() const { return size_ * 8; }

private:
    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
};

}  // namespace wavforge
