#include "xfz_inflate.h"

#include <algorithm>
#include <zlib.h>

namespace exchange {

std::optional<std::vector<std::uint8_t>> DecompressXfz(std::span<const std::uint8_t> compressed)
{
    // One byte of room past the bound tells a stream that stops exactly there from a longer one.
    const std::uint64_t limit = XfzInflateBound * compressed.size();
    const std::uint64_t room = limit + 1;
    z_stream z {};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t produced = 0;
    std::size_t fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            // Grows as the data comes, never past the bound.
            if (out.size() >= room) break;
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(room, std::max<std::size_t>(65536, 2 * out.size()))));
        }
        if (z.avail_in == 0 && fed < compressed.size()) {
            const std::size_t chunk = std::min<std::size_t>(compressed.size() - fed, 1u << 30);
            z.next_in = const_cast<Bytef *>(compressed.data() + fed);
            z.avail_in = static_cast<uInt>(chunk);
            fed += chunk;
        }
        const std::size_t space = std::min<std::size_t>(out.size() - produced, 1u << 30);
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(space);
        status = inflate(&z, Z_NO_FLUSH);
        produced += space - z.avail_out;
        if (status != Z_OK && status != Z_STREAM_END) break;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || produced > limit) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace exchange
