#pragma once
// The store targets' data folder: the sample store copied afresh with one of its files (picked by
// the first input byte) replaced by the rest of the input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Returns the data root; nothing is damaged for an empty input.
std::string DamagedStore(const std::uint8_t *data, std::size_t size);

}  // namespace fuzz
