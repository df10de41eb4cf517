/*
 * Turns a selector byte into import options and runs an import on a fresh sample store. A refusal
 * is compared with the snapshot taken beforehand; a success is expected to differ from it, so
 * VerifyStore judges that folder instead.
 */
#include "import_check.h"

#include "fuzz_support.h"
#include "sample_store.h"
#include "verify_store.h"

#include <vector>

namespace fuzz {

exchange::ImportOptions OptionsFromByte(std::uint8_t selector)
{
    exchange::ImportOptions options;
    // The remainder uses the whole byte, so it overlaps the flag bits. Selector 0x46 (70) gives
    // duplicate mode 1, zeroed scores, no adopted orphans and a window size of 5; the top two bits
    // allow 0, 5, 10 or 15.
    options.duplicateMode = selector % 3;
    options.zeroScores = (selector & 0x04) != 0;
    options.adoptOrphans = (selector & 0x08) != 0;
    options.initialWindowSize = (selector >> 6) * 5;
    return options;
}

void CheckImport(const std::function<exchange::ImportResult(const exchange::ExchangeCallbacks &)> &import)
{
    const std::string root = FreshDataRoot(BuildSampleStore);
    const std::string before = Snapshot(root);
    std::vector<std::string> messages;
    exchange::ExchangeCallbacks callbacks;
    callbacks.showMessage = [&](const std::string &text) { messages.push_back(text); };
    const exchange::ImportResult result = import(callbacks);
    if (!result.imported) {
        // The import reports its reasons through the callback, so a refusal without a message
        // would leave the user uninformed.
        if (messages.empty()) Fail("a refused import showed no message");
        if (Snapshot(root) != before) Fail("a refused import changed the data folder");
        return;
    }
    for (const std::string &problem : VerifyStore(root)) Fail("the import broke a store rule: " + problem);
}

}  // namespace fuzz
