/*
 * Both calls write under the same scratch root/, so the copy undoes the previous input's damage.
 * The registries are loaded before the file is overwritten, so memory still holds the undamaged
 * ones.
 */
#include "damaged_store.h"

#include "fuzz_support.h"
#include "sample_store.h"

#include <vector>

namespace fuzz {

std::string DamagedStore(const std::uint8_t *data, std::size_t size)
{
    const std::string root = FreshDataRoot(BuildSampleStore);
    static const std::vector<std::string> files = StoreFiles(root);
    // With 10 files, a first byte of 23 picks index 3.
    if (size > 0) WriteInput("root/" + files[data[0] % files.size()], {data + 1, size - 1});
    return root;
}

}  // namespace fuzz
