#pragma once
// XFZ files are one zlib stream holding an XFL file. They are inflated into a temporary file
// without a name (never beside the chosen file, and gone with the import), so that memory holds
// slices only, and stop at 100 times the compressed size.
#include "byte_source.h"

#include <cstdint>
#include <memory>
#include <string>

namespace exchange {

inline constexpr std::uint64_t XfzInflateBound = 100;

struct InflatedXfz {
    std::unique_ptr<ByteSource> xfl;  // nothing when refused
    std::string writeError;           // why the temporary file could not be written; empty for a damaged stream
};

// Reads the compressed bytes in slices, never more than the source's size, and inflates them
// into folder. Refused when the stream is damaged or incomplete, or would inflate beyond the
// bound, past what a 32-bit FileLength can count, or past the FileLength its own first four
// bytes give.
InflatedXfz DecompressXfz(const ByteSource &compressed, const std::string &folder);

}  // namespace exchange
