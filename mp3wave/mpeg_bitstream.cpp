#include "mpeg_bitstream.h"

#include "mpeg_header.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wavforge {

namespace {

constexpr std::size_t kWindowSize = 1 << 16;
// Sync, version and sampling-frequency bits: what later frames must share with the first.
constexpr std::uint32_t kPatternMask = 0xFFF80C00u;

std::uint32_t BigEndian32(const std::uint8_t *p)
{
    return (std::uint32_t {p[0]} << 24) | (std::uint32_t {p[1]} << 16) | (std::uint32_t {p[2]} << 8) | p[3];
}

bool IsMono(std::uint32_t header)
{
    return ((header >> 6) & 3u) == 3u;
}

}  // namespace

MpegBitstream::MpegBitstream() : window_(new std::uint8_t[kWindowSize])
{}

MpegBitstream::~MpegBitstream()
{
    Close();
    delete[] window_;
}

bool MpegBitstream::Open(const std::string &path)
{
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return false;
    owned_ = true;
    Start();
    return true;
}

void MpegBitstream::Attach(std::FILE *file)
{
    Close();
    file_ = file;
    owned_ = false;
    Start();
}

void MpegBitstream::Close()
{
    if (file_ && owned_) std::fclose(file_);
    file_ = nullptr;
    owned_ = false;
    windowPos_ = windowLen_ = 0;
    fileRead_ = 0;
    hasPattern_ = false;
    freeSize_ = 0;
    frames_ = 0;
}

void MpegBitstream::Start()
{
    FindAudioEnd();
    SkipTag();
}

std::size_t MpegBitstream::Fill(std::size_t wanted)
{
    std::size_t available = windowLen_ - windowPos_;
    if (available >= wanted || !file_) return available;
    std::memmove(window_, window_ + windowPos_, available);
    windowPos_ = 0;
    windowLen_ = available;
    while (windowLen_ < wanted && fileRead_ < audioEnd_) {
        const std::uint64_t room = std::min<std::uint64_t>(kWindowSize - windowLen_, audioEnd_ - fileRead_);
        const std::size_t got = std::fread(window_ + windowLen_, 1, static_cast<std::size_t>(room), file_);
        if (got == 0) break;
        windowLen_ += got;
        fileRead_ += got;
    }
    return windowLen_;
}

// Tags at the end (ID3v1, and an APEv2 or APEv1 tag before it) hold text and pictures, never
// audio: reading stops where they begin.
void MpegBitstream::FindAudioEnd()
{
    audioEnd_ = UINT64_MAX;
    if (std::fseek(file_, 0, SEEK_END) != 0) return;
    const long size = std::ftell(file_);
    std::rewind(file_);
    if (size < 0) return;
    std::uint64_t end = static_cast<std::uint64_t>(size);
    auto readAt = [&](std::uint64_t at, std::uint8_t *buffer, std::size_t n) {
        return std::fseek(file_, static_cast<long>(at), SEEK_SET) == 0 && std::fread(buffer, 1, n, file_) == n;
    };
    std::uint8_t id3[3];
    if (end >= 128 && readAt(end - 128, id3, 3) && std::memcmp(id3, "TAG", 3) == 0) end -= 128;
    std::uint8_t footer[32];
    if (end >= 32 && readAt(end - 32, footer, 32) && std::memcmp(footer, "APETAGEX", 8) == 0) {
        // Size of the items and the footer, little-endian; bit 31 of the flags: a header precedes them.
        std::uint64_t tagSize =
            footer[12] | (footer[13] << 8) | (footer[14] << 16) | (std::uint64_t {footer[15]} << 24);
        if (footer[23] & 0x80) tagSize += 32;
        if (tagSize >= 32 && tagSize <= end) end -= tagSize;
    }
    std::rewind(file_);
    audioEnd_ = end;
}

// An ID3v2 tag at the start carries pictures and text that could imitate a frame header.
void MpegBitstream::SkipTag()
{
    if (Fill(10) < 10 || std::memcmp(window_ + windowPos_, "ID3", 3) != 0) return;
    const std::uint8_t *p = window_ + windowPos_;
    if ((p[6] | p[7] | p[8] | p[9]) & 0x80) return;
    std::size_t size = (std::size_t {p[6]} << 21) | (std::size_t {p[7]} << 14) | (std::size_t {p[8]} << 7) | p[9];
    size += 10;
    if (p[5] & 0x10) size += 10;  // footer
    while (size > 0) {
        const std::size_t available = Fill(1);
        if (available == 0) return;
        const std::size_t step = size < available ? size : available;
        windowPos_ += step;
        size -= step;
    }
}

bool MpegBitstream::Acceptable(std::uint32_t header) const
{
    if ((header & 0xFFE00000u) != 0xFFE00000u) return false;
    const std::uint32_t versionBits = (header >> 19) & 3u;
    const std::uint32_t layerBits = (header >> 17) & 3u;
    const std::uint32_t rateIndex = (header >> 12) & 15u;
    // Reserved version and layer and the forbidden bit rate are not frames; MPEG-2.5 is layer III only.
    if (versionBits == 1 || layerBits == 0 || rateIndex == 15 || (versionBits == 0 && layerBits != 1)) return false;
    if (hasPattern_) return (header & kPatternMask) == pattern_ && IsMono(header) == firstMono_;
    return true;
}

// A free-format frame is as long as the distance to the next header of the same stream; the
// length then holds for the whole stream. A candidate distance counts when the header it points
// to is followed at the same distance by another one (or by the end of the data). A frame
// found without skipping and with no header after it runs to the end of the data.
// Returns the length without the padding slot, or 0.
int MpegBitstream::MeasureFreeFormat(std::uint32_t header, bool skipped)
{
    // Sync, version, layer, bit-rate index and sampling frequency repeat; the checksum flag,
    // padding, mode and mode extension may change from frame to frame (the channel count may not).
    constexpr std::uint32_t kSame = 0xFFFEFC00u;
    constexpr std::size_t kShortest = 16;
    const int padding = MpegHeader::PaddingSize(header);
    const std::size_t available = Fill(2 * kMaxFrameSize + 8);
    const std::uint8_t *base = window_ + windowPos_;
    for (std::size_t d = kShortest; d <= kMaxFrameSize && d + 4 <= available; ++d) {
        const std::uint32_t next = BigEndian32(base + d);
        if ((next & kSame) != (header & kSame) || IsMono(next) != IsMono(header)) continue;
        const int size = static_cast<int>(d) - padding;
        const std::size_t after = d + static_cast<std::size_t>(MpegHeader::FrameLength(next, size));
        if (after + 4 <= available && (BigEndian32(base + after) & kSame) != (header & kSame)) continue;
        return size;
    }
    if (skipped || available > kMaxFrameSize || available < kShortest) return 0;
    return static_cast<int>(available) - padding;
}

// A header found after skipping bytes (junk before the first frame, or damage) must be
// followed by two more headers of the same kind (or by the end of the data), so stray sync
// bits in junk are passed over.
bool MpegBitstream::Confirm(std::uint32_t header, int freeSize)
{
    std::size_t offset = 0;
    for (int k = 0; k < 2; ++k) {
        // Junk that names the reserved sampling frequency is not a first frame to complain about.
        const int length = MpegHeader::FrameLength(header, freeSize);
        if (length == 0) return false;
        offset += static_cast<std::size_t>(length);
        const std::size_t need = offset + 4;
        if (Fill(need) < need) return true;
        const std::uint8_t *next = window_ + windowPos_ + offset;
        if (std::memcmp(next, "TAG", 3) == 0) return true;
        const std::uint32_t following = BigEndian32(next);
        if ((following & kPatternMask) != (header & kPatternMask) || IsMono(following) != IsMono(header) ||
            !Acceptable(following))
            return false;
        header = following;
    }
    return true;
}

bool MpegBitstream::FindNextHeader(std::uint32_t &header)
{
    bool skipped = false;
    for (;;) {
        if (Fill(4) < 4) return false;
        const std::uint32_t candidate = BigEndian32(window_ + windowPos_);
        const bool free = ((candidate >> 12) & 15u) == 0;
        // A stream is free format from its first frame on, or not at all.
        if (Acceptable(candidate) && !(free && hasPattern_ && freeSize_ == 0)) {
            const int freeSize = free && freeSize_ == 0 ? MeasureFreeFormat(candidate, skipped) : freeSize_;
            if ((!free || freeSize > 0) && (!skipped || Confirm(candidate, freeSize))) {
                if (free) freeSize_ = freeSize;
                windowPos_ += 4;
                ++frames_;
                header = candidate;
                return true;
            }
        }
        ++windowPos_;
        skipped = true;
    }
}

bool MpegBitstream::ReadFrameBody(int size)
{
    if (size < 0 || size > kMaxBodySize) return false;
    const std::size_t wanted = static_cast<std::size_t>(size);
    if (Fill(wanted) < wanted) return false;
    std::memcpy(frame_, window_ + windowPos_, wanted);
    std::memset(frame_ + wanted, 0, 8);
    windowPos_ += wanted;
    bodySize_ = size;
    body_.Reset(frame_, wanted);
    return true;
}

void MpegBitstream::SetPattern(std::uint32_t header)
{
    pattern_ = header & kPatternMask;
    firstMono_ = IsMono(header);
    hasPattern_ = true;
}

}  // namespace wavforge
