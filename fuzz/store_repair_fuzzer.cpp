// libFuzzer target: `vokabo-cli check --repair` on a data folder with one damaged file. The repair
// keeps every readable record with its texts, moves what it cannot read aside instead of deleting
// it, and leaves a folder the check finds sound.
#include "damaged_store.h"
#include "fuzz_support.h"
#include "store_check.h"
#include "store_files.h"

#include <cstdint>
#include <filesystem>
#include <map>

namespace {

// Word records, word files and registries, where they are and where the repair moves them.
std::size_t StoreFilesKept(const std::string &root)
{
    std::size_t n = 0;
    for (const char *folder : {"data", "damaged"}) {
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(root + folder, ec);
             !ec && it != std::filesystem::directory_iterator(); ++it) {
            const std::string name = it->path().filename().string();
            n += name.find(".vfw") != std::string::npos || name.find(".vfl") != std::string::npos ||
                 name.find(".vff") != std::string::npos;
        }
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string root = fuzz::DamagedStore(data, size);
    std::map<std::int32_t, decltype(WordRecord::Word)> readable;
    for (const std::int32_t id : storefiles::RecordIdsOnDisk(root)) {
        const auto read = storefiles::ReadRecordFile(root, id);
        if (read.record) readable[id] = read.record->Word;
    }
    const std::size_t filesBefore = StoreFilesKept(root);
    (void)RepairStore(root);
    for (const auto &[id, word] : readable) {
        const auto read = storefiles::ReadRecordFile(root, id);
        if (!read.record) fuzz::Fail("the repair lost readable record " + std::to_string(id));
        if (read.record->Word != word) fuzz::Fail("the repair changed the word of record " + std::to_string(id));
    }
    if (StoreFilesKept(root) < filesBefore) fuzz::Fail("the repair deleted a file");
    for (const auto &problem : CheckStore(root, CheckDepth::Thorough))
        fuzz::Fail("left after the repair: " + problem.Line());
    return 0;
}
