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
        if (n == 0) return 0;
        const std::size_t byte = pos_ >> 3;
        std::uint64_t word = 0;
        if (byte + 8 <= size_) {
            std::memcpy(&word, data_ + byte, 8);
            word = __builtin_bswap64(word);
        } else {
            for (std::size_t i = 0; i < 8; ++i) word = (word << 8) | (byte + i < size_ ? data_[byte + i] : 0u);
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
    const std::uint8_t *Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
};

// Reads a long run of short fields from where a BitReader stands: the next 32 to 63 bits
// stay in a register, refilled four bytes at a time. Reads past the end give zero bits.
class BitCache {
public:
    explicit BitCache(const BitReader &from) : data_(from.Data()), size_(from.Size()), byte_(from.Position() >> 3)
    {
        Refill();
        Skip(static_cast<int>(from.Position() & 7));
    }

    // The next 32 bits without consuming them.
    std::uint32_t Peek32() const { return static_cast<std::uint32_t>(cache_ >> 32); }

    // Consumes n bits (0..32).
    void Skip(int n)
    {
        cache_ <<= n;
        avail_ -= n;
        if (avail_ < 32) Refill();
    }

    int GetInt(int n)
    {
        const std::uint32_t v = n ? Peek32() >> (32 - n) : 0;
        Skip(n);
        return static_cast<int>(v);
    }
    bool GetBit() { return GetInt(1) != 0; }

    std::size_t Position() const { return byte_ * 8 - static_cast<std::size_t>(avail_); }

private:
    void Refill()
    {
        std::uint32_t word = 0;
        if (byte_ + 4 <= size_) [[likely]] {
            std::memcpy(&word, data_ + byte_, 4);
            word = __builtin_bswap32(word);
        } else {
            for (std::size_t i = 0; i < 4; ++i) word = (word << 8) | (byte_ + i < size_ ? data_[byte_ + i] : 0u);
        }
        cache_ |= static_cast<std::uint64_t>(word) << (32 - avail_);
        byte_ += 4;
        avail_ += 32;
    }

    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t byte_;         // the next byte to load
    std::uint64_t cache_ = 0;  // the next bits, first at the top
    int avail_ = 0;            // bits held in cache_
};

}  // namespace wavforge
