// libFuzzer target: a tab-delimited word list imported into a small data folder. The first byte
// picks the import options.
#include "fuzz_support.h"
#include "import_check.h"
#include "store.h"
#include "text_import.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::string path = fuzz::WriteInput("in.txt", {data + 1, size - 1});
    fuzz::CheckImport([&](const exchange::ExchangeCallbacks &callbacks) {
        return exchange::ImportTextFile(CurrentStore(), path, "in.txt", fuzz::OptionsFromByte(selector), callbacks);
    });
    return 0;
}
