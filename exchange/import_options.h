#pragma once
// The learner's choices for an import, kept in the general options.
#include <cstdint>

#include "write_result.h"

namespace exchange {

enum DuplicateMode : std::int32_t { ImportAllWords = 0, ExcludeWordDuplicates = 1, ExcludeAllFieldDuplicates = 2 };

struct ImportOptions {
    std::int32_t duplicateMode = ImportAllWords;
    bool zeroScores = false;
    bool adoptOrphans = false;
    std::int32_t initialWindowSize = 0;
    // Give the import's new words without a recording one spoken by the German voice.
    bool makeRecordings = false;
};

// General option slots of the choices; MakeRecordings takes the unused slot beside the size.
enum ImportOptionSlot {
    DuplicateModeSlot = 50,
    ZeroScoresSlot = 51,
    AdoptOrphansSlot = 52,
    InitialWindowSizeSlot = 73,
    MakeRecordingsSlot = 74,
};

ImportOptions LoadImportOptions();
WriteResult SaveImportOptions(const ImportOptions &options);

}  // namespace exchange
