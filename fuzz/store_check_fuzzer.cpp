// libFuzzer target: `vokabo-cli check` on a data folder with one damaged file. The check reports;
// it changes nothing.
#include "damaged_store.h"
#include "fuzz_support.h"
#include "store_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string root = fuzz::DamagedStore(data, size);
    const std::string before = fuzz::Snapshot(root);
    (void)CheckStoreFiles(root);
    (void)CheckStore(root, CheckDepth::Thorough);
    if (fuzz::Snapshot(root) != before) fuzz::Fail("the check changed the data folder");
    return 0;
}
