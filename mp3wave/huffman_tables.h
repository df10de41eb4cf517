#pragma once
#include <cstdint>

namespace wavforge::tables {

// One Layer III Huffman code table: codes and lengths for the pairs (x, y), row x, column y.
struct HuffmanCodes {
    int size;  // values per coordinate (2..16); 0 for the unused tables 0, 4 and 14
    const std::uint16_t *codes;
    const std::uint8_t *lengths;
};

// Pair tables 0-31 share code sets; kPairLinbits gives each table's escape length.
extern const HuffmanCodes kPairCodes[32];
extern const int kPairLinbits[32];
// Quadruple tables A and B of the count1 region, indexed by vwxy.
extern const HuffmanCodes kQuadCodes[2];

}  // namespace wavforge::tables
