/*
 * Carries the import choices between the option slots and an ImportOptions. Loading forces stored
 * numbers into the range the import can use, while saving writes the values as given, one slot
 * after another.
 */
#include "import_options.h"

#include "option_slots.h"
#include "options.h"
#include "store.h"

#include <algorithm>

namespace exchange {

ImportOptions LoadImportOptions()
{
    ImportOptions o;
    // A stored value outside the modes goes to the nearest one: 7 becomes
    // ExcludeAllFieldDuplicates, -1 becomes ImportAllWords.
    o.duplicateMode = std::clamp<std::int32_t>(GetOption(CurrentStore(), OptionSlot::ImportDuplicateMode),
                                               ImportAllWords, ExcludeAllFieldDuplicates);
    o.zeroScores = GetOption(CurrentStore(), OptionSlot::ImportZeroScores) != 0;
    o.adoptOrphans = GetOption(CurrentStore(), OptionSlot::ImportAdoptOrphans) != 0;
    // A negative size counts as 0.
    o.initialWindowSize = std::max<std::int32_t>(GetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize), 0);
    o.makeRecordings = GetOption(CurrentStore(), OptionSlot::ImportMakeRecordings) != 0;
    return o;
}

WriteResult SaveImportOptions(const ImportOptions &options)
{
    // The first slot that fails ends the loop and its result is returned; the slots before it have
    // already been set by then.
    for (const auto &[slot, value] : {std::pair {OptionSlot::ImportDuplicateMode, options.duplicateMode},
                                      std::pair {OptionSlot::ImportZeroScores, options.zeroScores ? 1 : 0},
                                      std::pair {OptionSlot::ImportAdoptOrphans, options.adoptOrphans ? 1 : 0},
                                      std::pair {OptionSlot::ImportInitialWindowSize, options.initialWindowSize},
                                      std::pair {OptionSlot::ImportMakeRecordings, options.makeRecordings ? 1 : 0}})
        if (auto r = SetOption(CurrentStore(), slot, value); !r) return r;
    return {};
}

}  // namespace exchange
