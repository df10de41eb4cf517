/*
 * Checks that the sizes and offsets an XFL file states fit its real length, going from the header
 * to the records, the sound table and the blobs, and returns where the recordings lie without
 * loading them.
 */
#include "xfl_check.h"

#include "binary_io.h"

namespace exchange {

std::optional<XflContents> CheckXfl(const ByteSource &source)
{
    const std::uint64_t size = source.Size();
    std::array<std::uint8_t, xfl::Header::Size> head {};
    if (!source.Read(0, head)) return std::nullopt;
    XflContents c;
    c.header = xfl::DecodeHeader(head);
    const xfl::Header &h = c.header;
    if (h.FileLength != size) return std::nullopt;
    if (h.SoundMode > xfl::Mp3Sound) return std::nullopt;
    const std::uint64_t count = h.Count;
    if (xfl::RecordsEnd(count) > size) return std::nullopt;
    if (h.SoundMode == xfl::NoSound) return c;

    if (xfl::SoundTableEnd(count) > size) return std::nullopt;
    binio::Bytes table(8 * count);
    if (!source.Read(xfl::SoundTableOffset(count), table)) return std::nullopt;
    c.blobs.resize(2 * count);
    for (std::size_t k = 0; k < c.blobs.size(); ++k) {
        const auto at = static_cast<std::uint32_t>(binio::GetInt32(table, 4 * k));
        std::uint32_t length = 0;
        if (!source.ReadUInt32(at, length)) return std::nullopt;
        const std::uint64_t start = std::uint64_t {at} + 4;
        // The length field was read from inside the file, so start is at most size and the
        // subtraction cannot wrap: size 100 and at 90 leave room for 6 bytes.
        if (length > size - start) return std::nullopt;
        c.blobs[k] = {start, length};
    }
    return c;
}

}  // namespace exchange
