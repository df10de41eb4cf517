#pragma once
// The characters of a text word list as UTF-16 units, whichever encoding the file has: UTF-16LE
// behind its mark FF FE, UTF-16BE behind FE FF, or UTF-8 with or without its mark EF BB BF when every byte of the file
// is valid UTF-8 (and none is zero, which only UTF-16 text has).
#include "byte_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace exchange {

class TextReader {
public:
    enum class Status { Ready, CannotOpen, NotUnicode };

    // Reads the file once to find its encoding; Ready leaves the reader at the first character.
    explicit TextReader(const std::string &path);

    // Why the file could not be opened (the system's reason), for CannotOpen.
    const std::string &Why() const { return why_; }
    Status State() const { return status_; }
    // The next character; false at the end of the file. A character beyond U+FFFF gives two units.
    bool Next(char16_t &unit);
    // Back to the first character after the mark.
    void Rewind();
    // All the file's bytes.
    std::uint64_t Size() const { return file_ ? file_->Size() : 0; }

private:
    bool NextByte(std::uint8_t &byte);
    // The next code point; false at the end or on a byte sequence that is not UTF-8.
    bool NextUtf8(char32_t &cp, bool &invalid);

    Status status_ = Status::CannotOpen;
    std::string why_;
    bool utf8_ = false;
    bool bigEndian_ = false;
    std::uint64_t start_ = 0;  // the first byte after the mark
    std::unique_ptr<FileSource> file_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferAt_ = 0;  // the file offset of buffer_[0]
    std::uint64_t at_ = 0;        // the file offset of the next byte
    char16_t pendingLow_ = 0;     // the second unit of a character beyond U+FFFF
};

}  // namespace exchange
