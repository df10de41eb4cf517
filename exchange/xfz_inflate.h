#pragma once
// XFZ files are one zlib stream holding an XFL file. They are inflated in memory, never beside
// the chosen file, and stop at 100 times the compressed size.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace exchange {

inline constexpr std::uint64_t XfzInflateBound = 100;

// Nothing when the stream is damaged, incomplete, or would inflate beyond the bound.
std::optional<std::vector<std::uint8_t>> DecompressXfz(std::span<const std::uint8_t> compressed);

}  // namespace exchange
