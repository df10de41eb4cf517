/*
 * Copies each frame's bytes into a ring, then unrolls the part the frame needs, older bytes
 * included, into linear_ for the reader.
 */
#include "bit_reservoir.h"

#include <algorithm>
#include <cstring>

namespace wavforge {

namespace {

constexpr std::size_t kRing = BitReservoir::kSize;

// The ring's bytes from position `at` on, split where they wrap.
struct RingSpan {
    std::size_t offset;
    std::size_t first;  // bytes before the wrap
};

// The mask works because kRing is a power of two. For position 8190 and 5 bytes, 2 lie before the
// wrap and 3 at the ring's start.
RingSpan Span(std::uint64_t at, int count)
{
    const std::size_t offset = static_cast<std::size_t>(at & (kRing - 1));
    return {offset, std::min(static_cast<std::size_t>(count), kRing - offset)};
}

}  // namespace

bool BitReservoir::PutFrame(const std::uint8_t *data, int size, int back)
{
    if (size < 0 || size > kSize / 2) size = size < 0 ? 0 : kSize / 2;
    // Older bytes that survive this frame: at most kSize less its size, so back + size fits
    // linear_.
    const std::uint64_t held = total_ < kSize - static_cast<std::uint64_t>(size) ? total_ : kSize - size;
    if (size > 0) {
        const RingSpan in = Span(total_, size);
        std::memcpy(ring_ + in.offset, data, in.first);
        std::memcpy(ring_, data + in.first, static_cast<std::size_t>(size) - in.first);
    }
    total_ += static_cast<std::uint64_t>(size);
    // On failure the reader keeps the bytes laid out before.
    if (back < 0 || static_cast<std::uint64_t>(back) > held) return false;
    const int length = back + size;
    const std::uint64_t start = total_ - static_cast<std::uint64_t>(length);
    const RingSpan out = Span(start, length);
    std::memcpy(linear_, ring_ + out.offset, out.first);
    std::memcpy(linear_ + out.first, ring_, static_cast<std::size_t>(length) - out.first);
    std::memset(linear_ + length, 0, 16);
    reader_.Reset(linear_, static_cast<std::size_t>(length));
    return true;
}

}  // namespace wavforge
