#include "import_options.h"

#include "options.h"

#include <algorithm>

namespace exchange {

ImportOptions LoadImportOptions()
{
    ImportOptions o;
    o.duplicateMode = std::clamp<std::int32_t>(GetOption(DuplicateModeSlot), ImportAllWords, ExcludeAllFieldDuplicates);
    o.zeroScores = GetOption(ZeroScoresSlot) != 0;
    o.adoptOrphans = GetOption(AdoptOrphansSlot) != 0;
    o.initialWindowSize = std::max<std::int32_t>(GetOption(InitialWindowSizeSlot), 0);
    o.makeRecordings = GetOption(MakeRecordingsSlot) != 0;
    return o;
}

WriteResult SaveImportOptions(const ImportOptions &options)
{
    for (const auto &[slot, value] :
         {std::pair {DuplicateModeSlot, options.duplicateMode}, std::pair {ZeroScoresSlot, options.zeroScores ? 1 : 0},
          std::pair {AdoptOrphansSlot, options.adoptOrphans ? 1 : 0},
          std::pair {InitialWindowSizeSlot, options.initialWindowSize},
          std::pair {MakeRecordingsSlot, options.makeRecordings ? 1 : 0}})
        if (auto r = SetOption(slot, value); !r) return r;
    return {};
}

}  // namespace exchange
