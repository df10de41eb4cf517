#pragma once
#include <cstdint>
#include <vector>

namespace wavforge {

namespace tables {
struct HuffmanCodes;
}

// A Huffman code table turned into a binary code tree, flattened into lookup tables:
// the first rootBits bits index the root, longer codes continue in a second table.
class HuffmanDecoder {
public:
    // Pairs of a table with linbits > 0 escape at 15, and their codes are not taken whole.
    HuffmanDecoder(const tables::HuffmanCodes &codes, bool quadruples, int linbits = 0);

    // Decodes one symbol from the top of a 32-bit window of the stream and sets its code
    // length; the value is x * 16 + y for pairs, vwxy for quadruples.
    int DecodeWord(std::uint32_t window, int &length) const
    {
        std::uint32_t entry = table_[window >> (32 - rootBits_)];
        length = 0;
        if (entry & kLink) {
            length = rootBits_;
            const int subBits = static_cast<int>(entry & 0xFF);
            entry = table_[((entry >> 8) & 0xFFFF) + ((window << rootBits_) >> (32 - subBits))];
        }
        length += static_cast<int>((entry >> 8) & 0xFF);
        return static_cast<int>(entry & 0xFF);
    }

    // A symbol taken whole with its sign bits from the top of the window, when its code and
    // sign bits fit the first kWholeBits bits and it has no escape (quadruples always fit):
    // the bits used in the low four bits, then for pairs x + 15 and y + 15 in five bits each,
    // for quadruples the values present (bit 3 - n for value n) above the negative ones.
    // 0 otherwise.
    std::uint32_t DecodeWhole(std::uint32_t window) const { return whole_[window >> (32 - wholeBits_)]; }

    bool Empty() const { return table_.empty(); }

    // The decoders for the pair tables 0-31 (empty for 0, 4, 14) and the quadruple tables A, B.
    static const HuffmanDecoder &Pair(int table);
    static const HuffmanDecoder &Quad(int table);

private:
    static constexpr std::uint32_t kLink = 0x80000000u;
    int rootBits_ = 0;
    // Leaf: (length << 8) | value. Link: kLink | (offset << 8) | bits of the second table.
    std::vector<std::uint32_t> table_;
    static constexpr int kWholeBits = 9;
    int wholeBits_ = 0;
    std::vector<std::uint16_t> whole_;  // small, to stay in the data cache
};

}  // namespace wavforge
