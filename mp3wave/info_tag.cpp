#include "info_tag.h"

#include "mpeg_header.h"

#include <cstring>

namespace wavforge {

namespace {

std::uint32_t BigEndian32(const std::uint8_t *p)
{
    return (std::uint32_t {p[0]} << 24) | (std::uint32_t {p[1]} << 16) | (std::uint32_t {p[2]} << 8) | p[3];
}

// The LAME tag's own checksum: CRC-16 with the reflected generator 0xA001, register preset to 0.
std::uint16_t TagCrc(std::uint16_t crc, const std::uint8_t *data, int size)
{
    for (int i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// The LAME tag starts at `at` in the body: a 9-byte encoder name, then fields up to the
// 12-bit delay and padding at byte 21, and the tag's checksum at byte 34 over the whole
// frame before it. It counts when its checksum holds or the encoder names itself.
void ReadLameTag(const MpegHeader &header, const std::uint8_t *body, int size, int at, InfoTag &tag)
{
    constexpr int kLameTagSize = 36;
    if (at + kLameTagSize > size) return;
    const std::uint8_t *lame = body + at;
    std::uint8_t head[4];
    for (int i = 0; i < 4; ++i) head[i] = static_cast<std::uint8_t>(header.raw >> (24 - 8 * i));
    const std::uint16_t crc = TagCrc(TagCrc(0, head, 4), body, at + 34);
    const std::uint16_t stored = static_cast<std::uint16_t>((lame[34] << 8) | lame[35]);
    if (crc != stored && std::memcmp(lame, "LAME", 4) != 0) return;
    tag.delay = (lame[21] << 4) | (lame[22] >> 4);
    tag.padding = ((lame[22] & 0x0F) << 8) | lame[23];
}

}  // namespace

InfoTag ReadInfoTag(const MpegHeader &header, const std::uint8_t *body, int size)
{
    InfoTag tag;
    if (header.layer != 3) return tag;
    auto isTag = [&](int at) {
        return at + 8 <= size && (std::memcmp(body + at, "Xing", 4) == 0 || std::memcmp(body + at, "Info", 4) == 0);
    };
    // After the side information; with a checksum some encoders still put it where it would be without.
    int offset = (header.protectionBit ? 0 : 2) + header.SideInfoSize();
    if (!isTag(offset) && header.protectionBit == 0 && isTag(header.SideInfoSize())) offset = header.SideInfoSize();
    if (isTag(offset)) {
        tag.present = true;
        const std::uint32_t flags = BigEndian32(body + offset + 4);
        int at = offset + 8;
        if ((flags & 1u) && at + 4 <= size) tag.frames = static_cast<long>(BigEndian32(body + at));
        // Frame count, byte count, table of contents and quality, each when its flag is set.
        const int fieldSizes[4] = {4, 4, 100, 4};
        for (int i = 0; i < 4; ++i)
            if (flags & (1u << i)) at += fieldSizes[i];
        ReadLameTag(header, body, size, at, tag);
        return tag;
    }
    // A VBRI tag sits 32 bytes after the header whatever the channels.
    tag.present = 32 + 4 <= size && std::memcmp(body + 32, "VBRI", 4) == 0;
    return tag;
}

}  // namespace wavforge
