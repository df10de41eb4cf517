// libFuzzer target: any bytes inflated as an XFZ file, from memory into the scratch folder.
#include "byte_source.h"
#include "fuzz_support.h"
#include "xfz_inflate.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const exchange::MemorySource compressed(std::vector<std::uint8_t>(data, data + size));
    const auto inflated = exchange::DecompressXfz(compressed, fuzz::ScratchDir());
    if (!inflated.writeError.empty())
        fuzz::Fail("the scratch folder would not take the inflated file: " + inflated.writeError);
    if (!inflated.xfl) return 0;
    const std::uint64_t inflatedSize = inflated.xfl->Size();
    if (inflatedSize > exchange::XfzInflateBound * size) fuzz::Fail("inflated past the bound");
    // What was inflated is there to be read, to its last byte.
    std::vector<std::uint8_t> last(1);
    if (inflatedSize > 0 && !inflated.xfl->Read(inflatedSize - 1, last))
        fuzz::Fail("the inflated file is shorter than its size");
    return 0;
}
