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

void SaveImportOptions(const ImportOptions &options)
{
    SetOption(DuplicateModeSlot, options.duplicateMode);
    SetOption(ZeroScoresSlot, options.zeroScores ? 1 : 0);
    SetOption(AdoptOrphansSlot, options.adoptOrphans ? 1 : 0);
    SetOption(InitialWindowSizeSlot, options.initialWindowSize);
    SetOption(MakeRecordingsSlot, options.makeRecordings ? 1 : 0);
}

}  // namespace exchange
