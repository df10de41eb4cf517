#include "bit_reservoir.h"

#include <cstring>

namespace wavforge {

bool BitReservoir::PutFrame(const std::uint8_t *data, int size, int back)
{
    if (size < 0 || size > kSize / 2)
        size = size < 0 ? 0 : kSize / 2;
    const std::uint64_t held = total_ < kSize - static_cast<std::uint64_t>(size) ? total_ : kSize - size;
    for (int i = 0; i < size; ++i)
        ring_[(total_ + static_cast<std::uint64_t>(i)) & (kSize - 1)] = data[i];
    total_ += static_cast<std::uint64_t>(size);
    if (back < 0 || static_cast<std::uint64_t>(back) > held)
        return false;
    const int length = back + size;
    const std::uint64_t start = total_ - static_cast<std::uint64_t>(length);
    for (int i = 0; i < length; ++i)
        linear_[i] = ring_[(start + static_cast<std::uint64_t>(i)) & (kSize - 1)];
    std::memset(linear_ + length, 0, 16);
    reader_.Reset(linear_, static_cast<std::size_t>(length));
    return true;
}

}  // namespace wavforge
