#include "mpeg_bitstream.h"

#include "mpeg_header.h"

#include <cstring>

namespace wavforge {

namespace {

constexpr std::size_t kWindowSize = 1 << 16;
// Sync, version and sampling-frequency bits: what later frames must share with the first.
constexpr std::uint32_t kPatternMask = 0xFFF80C00u;

std::uint32_t BigEndian32(const std::uint8_t *p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsMono(std::uint32_t header)
{
    return ((header >> 6) & 3u) == 3u;
}

}  // namespace

MpegBitstream::MpegBitstream() : window_(new std::uint8_t[kWindowSize]) {}

MpegBitstream::~MpegBitstream()
{
    Close();
    delete[] window_;
}

bool MpegBitstream::Open(const std::string &path)
{
    Close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        return false;
    owned_ = true;
    SkipTag();
    return true;
}

void MpegBitstream::Attach(std::FILE *file)
{
    Close();
    file_ = file;
    owned_ = false;
    SkipTag();
}

void MpegBitstream::Close()
{
    if (file_ && owned_)
        std::fclose(file_);
    file_ = nullptr;
    owned_ = false;
    windowPos_ = windowLen_ = 0;
    hasPattern_ = false;
    frames_ = 0;
}

std::size_t MpegBitstream::Fill(std::size_t wanted)
{
    std::size_t available = windowLen_ - windowPos_;
    if (available >= wanted || !file_)
        return available;
    std::memmove(window_, window_ + windowPos_, available);
    windowPos_ = 0;
    windowLen_ = available;
    while (windowLen_ < wanted) {
        const std::size_t got = std::fread(window_ + windowLen_, 1, kWindowSize - windowLen_, file_);
        if (got == 0)
            break;
        windowLen_ += got;
    }
    return windowLen_;
}

// An ID3v2 tag at the start carries pictures and text that could imitate a frame header.
void MpegBitstream::SkipTag()
{
    if (Fill(10) < 10 || std::memcmp(window_ + windowPos_, "ID3", 3) != 0)
        return;
    const std::uint8_t *p = window_ + windowPos_;
    if ((p[6] | p[7] | p[8] | p[9]) & 0x80)
        return;
    std::size_t size = (std::size_t{p[6]} << 21) | (std::size_t{p[7]} << 14) | (std::size_t{p[8]} << 7) | p[9];
    size += 10;
    if (p[5] & 0x10)
        size += 10;  // footer
    while (size > 0) {
        const std::size_t available = Fill(1);
        if (available == 0)
            return;
        const std::size_t step = size < available ? size : available;
        windowPos_ += step;
        size -= step;
    }
}

bool MpegBitstream::Acceptable(std::uint32_t header) const
{
    if ((header & 0xFFF00000u) != 0xFFF00000u)
        return false;
    const std::uint32_t layerBits = (header >> 17) & 3u;
    const std::uint32_t rateIndex = (header >> 12) & 15u;
    // Reserved layer, free format and the forbidden bit rate are not frames we can decode;
    // of the lower sampling frequencies only layer III is decoded.
    if (layerBits == 0 || rateIndex == 0 || rateIndex == 15)
        return false;
    if (((header >> 19) & 1u) == 0 && layerBits != 1)
        return false;
    if (hasPattern_)
        return (header & kPatternMask) == pattern_ && IsMono(header) == firstMono_;
    return true;
}

// A header found after skipping bytes (the first one, or one after damage) must be
// followed by two more headers of the same kind (or by the end of the file), so stray
// sync bits in junk are passed over.
bool MpegBitstream::Confirm(std::uint32_t header)
{
    std::size_t offset = 0;
    for (int k = 0; k < 2; ++k) {
        const int length = MpegHeader::FrameLength(header);
        if (length == 0)
            return true;  // the header read reports what is wrong with it
        offset += static_cast<std::size_t>(length);
        const std::size_t need = offset + 4;
        if (Fill(need) < need)
            return true;
        const std::uint8_t *next = window_ + windowPos_ + offset;
        if (std::memcmp(next, "TAG", 3) == 0)
            return true;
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
    bool skipped = !hasPattern_;
    for (;;) {
        if (Fill(4) < 4)
            return false;
        const std::uint32_t candidate = BigEndian32(window_ + windowPos_);
        if (Acceptable(candidate) && (!skipped || Confirm(candidate))) {
            windowPos_ += 4;
            ++frames_;
            header = candidate;
            return true;
        }
        ++windowPos_;
        skipped = true;
    }
}

bool MpegBitstream::ReadFrameBody(int size)
{
    if (size < 0 || size > kMaxBodySize)
        return false;
    const std::size_t wanted = static_cast<std::size_t>(size);
    if (Fill(wanted) < wanted)
        return false;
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
