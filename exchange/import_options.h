#pragma once
// The learner's choices for an import, kept in the general options.
#include <cstdint>

#include "write_result.h"

struct Store;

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

ImportOptions LoadImportOptions(Store &store);
WriteResult SaveImportOptions(Store &store, const ImportOptions &options);

}  // namespace exchange
