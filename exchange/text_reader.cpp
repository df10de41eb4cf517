/*
 * Decodes a file in UTF-8 or marked UTF-16 into a stream of UTF-16 units. The constructor picks
 * the encoding from the first bytes and, for UTF-8, decodes the whole file once as a test before
 * it reports Ready. Next then builds units from NextByte, which serves bytes from a buffer
 * refilled slice by slice. Rewind resets the position, the buffer and any half-delivered character
 * together.
 */
#include "text_reader.h"

#include <algorithm>
#include <utility>

namespace exchange {
namespace {

constexpr std::size_t Slice = 1 << 16;

}  // namespace

// Open writes the reason to why_, which must stay declared before file_ so that it is constructed
// by then.
TextReader::TextReader(const std::string &path) : file_(FileSource::Open(path, &why_))
{
    if (!file_) return;
    std::uint8_t mark[3] {};
    const std::uint64_t size = file_->Size();
    if (size >= 2 && file_->Read(0, std::span(mark, 2)) &&
        ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF))) {
        start_ = 2;
        bigEndian_ = mark[0] == 0xFE;
    } else {
        utf8_ = true;
        if (size >= 3 && file_->Read(0, std::span(mark, 3)) && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
            start_ = 3;
        // Refused as a whole before any word is made from it.
        Rewind();
        char32_t cp = 0;
        bool invalid = false;
        while (NextUtf8(cp, invalid)) {
        }
        if (invalid) {
            status_ = Status::NotUnicode;
            return;
        }
    }
    // The test pass has used up the bytes, so reading must start again behind the mark.
    Rewind();
    status_ = Status::Ready;
}

void TextReader::Rewind()
{
    at_ = start_;
    buffer_.clear();
    bufferAt_ = start_;
    pendingLow_ = 0;
}

bool TextReader::NextByte(std::uint8_t &byte)
{
    // True also after Rewind, whose empty buffer forces a new read. The slice is cut to the bytes
    // left, so no read goes past the end.
    if (at_ - bufferAt_ >= buffer_.size()) {
        const std::uint64_t left = Size() - at_;
        if (left == 0) return false;
        buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left, Slice)));
        bufferAt_ = at_;
        if (!file_->Read(at_, buffer_)) {
            buffer_.clear();
            return false;
        }
    }
    byte = buffer_[static_cast<std::size_t>(at_ - bufferAt_)];
    ++at_;
    return true;
}

bool TextReader::NextUtf8(char32_t &cp, bool &invalid)
{
    std::uint8_t b = 0;
    if (!NextByte(b)) return false;
    int more = 0;
    char32_t least = 0;  // the smallest code point the sequence's length may carry
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F, more = 1, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F, more = 2, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07, more = 3, least = 0x10000;
    } else {
        invalid = true;
        return false;
    }
    for (int i = 0; i < more; ++i) {
        if (!NextByte(b) || (b & 0xC0) != 0x80) {
            invalid = true;
            return false;
        }
        cp = cp << 6 | (b & 0x3F);
    }
    // Besides zero, this refuses overlong forms, surrogates and values beyond Unicode. C0 AF would
    // decode to 0x2F, below the least value 0x80 for two bytes.
    if (cp == 0 || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        invalid = true;
        return false;
    }
    return true;
}

bool TextReader::Next(char16_t &unit)
{
    if (pendingLow_) {
        unit = pendingLow_;
        pendingLow_ = 0;
        return true;
    }
    if (!utf8_) {
        std::uint8_t lo = 0, hi = 0;
        // An odd last byte makes no unit and ends the text.
        if (!NextByte(lo) || !NextByte(hi)) return false;
        if (bigEndian_) std::swap(lo, hi);
        unit = static_cast<char16_t>(lo | hi << 8);
        return true;
    }
    char32_t cp = 0;
    bool invalid = false;
    if (!NextUtf8(cp, invalid)) return false;
    if (cp < 0x10000) {
        unit = static_cast<char16_t>(cp);
        return true;
    }
    // U+1F600 leaves 0xF600, which gives D83D now and DE00 on the next call. A second unit is
    // never 0, so 0 can mean that none is pending.
    cp -= 0x10000;
    unit = static_cast<char16_t>(0xD800 + (cp >> 10));
    pendingLow_ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return true;
}

}  // namespace exchange
