// libFuzzer target: an exchange file imported into a small data folder. The first byte picks the
// import options (every duplicate mode) and whether the file is taken as XFL or XFZ.
#include "fuzz_support.h"
#include "import_check.h"
#include "store.h"
#include "xfl_import.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::string path = fuzz::WriteInput(selector & 0x10 ? "in.xfz" : "in.xfl", {data + 1, size - 1});
    fuzz::CheckImport([&](const exchange::ExchangeCallbacks &callbacks) {
        return exchange::ImportXfl(CurrentStore(), path, fuzz::OptionsFromByte(selector), callbacks);
    });
    return 0;
}
