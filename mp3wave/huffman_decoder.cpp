/*
 * Expands a list of Huffman codes into lookup tables, so a symbol is found by indexing with the
 * next stream bits instead of walking a tree. The constructor builds two forms from the same list:
 * `table_`, a root plus second-level tables, yields the symbol alone, while `whole_` yields short
 * codes together with their signs. A zero in `whole_` sends the caller to the slower `DecodeWord`.
 * `Pair` and `Quad` build the shared decoders on first use and return constant references to them.
 */
#include "huffman_decoder.h"

#include "huffman_tables.h"

#include <algorithm>

namespace wavforge {

namespace {

struct Code {
    std::uint32_t bits;
    int length;
    int value;
};

}  // namespace

HuffmanDecoder::HuffmanDecoder(const tables::HuffmanCodes &codes, bool quadruples, int linbits)
{
    // Leaves both index widths at 0. A lookup would then shift a 32-bit window by 32, which is
    // undefined, so callers must test Empty() first.
    if (codes.size == 0) return;
    std::vector<Code> list;
    // Quadruple tables (size 2) are 16 entries indexed by vwxy, the value itself.
    const bool quad = codes.size == 2 && quadruples;
    const int count = quad ? 16 : codes.size * codes.size;
    int maxLength = 0;
    for (int i = 0; i < count; ++i) {
        // The lists are packed by size, but the symbol is x * 16 + y: with size 3, i = 5 is row 1,
        // column 2, giving 18.
        const int value = quad ? i : (i / codes.size) * 16 + (i % codes.size);
        list.push_back({codes.codes[i], codes.lengths[i], value});
        maxLength = std::max(maxLength, static_cast<int>(codes.lengths[i]));
    }
    rootBits_ = std::min(maxLength, 8);
    table_.assign(std::size_t {1} << rootBits_, 0);
    // Second-level tables: one per root prefix of the longer codes, wide enough for its longest code.
    std::vector<int> subBits(table_.size(), 0);
    for (const Code &c : list) {
        if (c.length > rootBits_) {
            const std::uint32_t prefix = c.bits >> (c.length - rootBits_);
            subBits[prefix] = std::max(subBits[prefix], c.length - rootBits_);
        }
    }
    // The links must exist before the leaves are written, because the long codes below find their
    // second table through them.
    for (std::size_t prefix = 0; prefix < subBits.size(); ++prefix) {
        if (subBits[prefix] == 0) continue;
        const std::size_t offset = table_.size();
        table_[prefix] = kLink | static_cast<std::uint32_t>(offset << 8) | static_cast<std::uint32_t>(subBits[prefix]);
        table_.resize(offset + (std::size_t {1} << subBits[prefix]), 0);
    }
    for (const Code &c : list) {
        if (c.length <= rootBits_) {
            // A short code owns all entries that begin with it: 3 bits under an 8-bit root leave 5
            // spare, so 32 entries repeat the leaf.
            const int spare = rootBits_ - c.length;
            const std::uint32_t first = c.bits << spare;
            for (std::uint32_t k = 0; k < (1u << spare); ++k)
                table_[first + k] = static_cast<std::uint32_t>(c.length << 8) | static_cast<std::uint32_t>(c.value);
        } else {
            // The leaf's length counts only the bits past the root, since DecodeWord adds
            // rootBits_ itself.
            const int rest = c.length - rootBits_;
            const std::uint32_t prefix = c.bits >> rest;
            const std::uint32_t link = table_[prefix];
            const int bits = static_cast<int>(link & 0xFF);
            const std::size_t offset = (link >> 8) & 0xFFFF;
            const int spare = bits - rest;
            const std::uint32_t first = (c.bits & ((1u << rest) - 1)) << spare;
            for (std::uint32_t k = 0; k < (1u << spare); ++k)
                table_[offset + first + k] =
                    static_cast<std::uint32_t>(rest << 8) | static_cast<std::uint32_t>(c.value);
        }
    }
    // Every code followed by every choice of its sign bits (one per value that is not zero).
    // Quadruples (at most 10 bits with their signs) are always taken whole.
    wholeBits_ = quad ? maxLength + 4 : std::min(maxLength + 2, kWholeBits);
    whole_.assign(std::size_t {1} << wholeBits_, 0);
    for (const Code &c : list) {
        const int values = quad ? 4 : 2;
        int present[4];
        for (int n = 0; n < values; ++n)
            present[n] = quad ? (c.value >> (3 - n)) & 1 : n == 0 ? c.value >> 4 : c.value & 15;
        // Escape bits come between the code and the sign, so these pairs keep entry 0, as do codes
        // too long for the index.
        if (!quad && linbits > 0 && (present[0] == 15 || present[1] == 15)) continue;
        const int signs = static_cast<int>(std::count_if(present, present + values, [](int v) { return v != 0; }));
        const int length = c.length + signs;
        if (length > wholeBits_) continue;
        // For x = 1, y = 2, the pattern 01 makes only y negative and stores 16 and 13; the bias of
        // 15 keeps both fields non-negative.
        for (std::uint32_t bits = 0; bits < (1u << signs); ++bits) {
            std::uint32_t entry = static_cast<std::uint32_t>(length);
            int used = 0;
            for (int n = 0; n < values; ++n) {
                bool negative = false;
                if (present[n]) negative = (bits >> (signs - 1 - used++)) & 1;  // the sign bits in value order
                if (quad)
                    entry |= (present[n] ? 1u << (3 - n) : 0u) << 8 | (negative ? 1u << (3 - n) : 0u) << 4;
                else
                    entry |= static_cast<std::uint32_t>(15 + (negative ? -present[n] : present[n])) << (4 + 5 * n);
            }
            const std::uint32_t prefix = (c.bits << signs) | bits;
            const int spare = wholeBits_ - length;
            for (std::uint32_t k = 0; k < (1u << spare); ++k)
                whole_[(prefix << spare) + k] = static_cast<std::uint16_t>(entry);
        }
    }
}

const HuffmanDecoder &HuffmanDecoder::Pair(int table)
{
    // Built once, on the first call; C++ makes this initialisation thread-safe.
    static const std::vector<HuffmanDecoder> decoders = [] {
        std::vector<HuffmanDecoder> v;
        for (int i = 0; i < 32; ++i) v.emplace_back(tables::kPairCodes[i], false, tables::kPairLinbits[i]);
        return v;
    }();
    return decoders[static_cast<std::size_t>(table & 31)];
}

const HuffmanDecoder &HuffmanDecoder::Quad(int table)
{
    static const HuffmanDecoder a(tables::kQuadCodes[0], true);
    static const HuffmanDecoder b(tables::kQuadCodes[1], true);
    return table ? b : a;
}

}  // namespace wavforge
