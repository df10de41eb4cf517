#pragma once
// XFZ files are one zlib stream holding an XFL file. They are inflated in memory, never beside
// the chosen file, and stop at 100 times the compressed size.
#include "byte_source.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace exchange {

inline constexpr std::uint64_t XfzInflateBound = 100;

// Reads the compressed bytes in slices, never more than the source's size. Nothing when the
// stream is damaged or incomplete, or would inflate beyond the bound, past what a 32-bit
// FileLength can count, or past the FileLength its own first four bytes give.
std::optional<std::vector<std::uint8_t>> DecompressXfz(const ByteSource &compressed);

}  // namespace exchange
