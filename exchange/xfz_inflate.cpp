#include "xfz_inflate.h"

#include "binary_io.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace exchange {

std::optional<std::vector<std::uint8_t>> DecompressXfz(const ByteSource &compressed)
{
    constexpr std::size_t Slice = 1 << 20;
    const std::uint64_t size = compressed.Size();
    std::uint64_t limit = std::min<std::uint64_t>(XfzInflateBound * size, std::numeric_limits<std::uint32_t>::max());
    z_stream z {};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> in(static_cast<std::size_t>(std::min<std::uint64_t>(size, Slice)));
    std::vector<std::uint8_t> out;
    std::size_t produced = 0;
    std::uint64_t fed = 0;
    bool lengthKnown = false;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (!lengthKnown && produced >= 4) {
            // The XFL's own length: any byte past it would make the file corrupted anyway.
            limit = std::min<std::uint64_t>(limit, binio::GetUInt32(out, 0));
            lengthKnown = true;
        }
        if (produced == out.size()) {
            // One byte of room past the limit tells a stream that stops exactly there from a longer one.
            const std::uint64_t room = limit + 1;
            if (out.size() >= room) break;
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(room, std::max<std::size_t>(65536, 2 * out.size()))));
        }
        if (z.avail_in == 0 && fed < size) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size - fed, in.size()));
            if (!compressed.Read(fed, std::span(in).first(n))) break;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(n);
            fed += n;
        }
        const std::size_t space = std::min<std::size_t>(out.size() - produced, 1u << 30);
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(space);
        status = inflate(&z, Z_NO_FLUSH);
        produced += space - z.avail_out;
        // Z_BUF_ERROR: no input left and nothing more to give, so the stream is cut short.
        if (status != Z_OK && status != Z_STREAM_END) break;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END || produced > limit) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace exchange
