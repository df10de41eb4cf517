#pragma once
// The option files of the exercises: one MultichoiceOptions record per multiple-choice exercise
// (options/mce.opt, mck.opt, lis.opt) and the spelling exercise's options/seo.opt.
#include <cstdint>
#include <string>

#include "write_result.h"

struct Store;

struct MultichoiceOptions {
    std::int32_t bolAutoprogress = 0;
    std::int32_t bolPlayRecording = 0;
    std::int32_t intAutoprogressDelay = 0;
    std::int32_t intChoicesFromCurrentList = 0;
    std::int32_t bolTrainingMode = 0;
    std::int32_t bolExerciseAlone = 0;

    bool operator==(const MultichoiceOptions &) const = default;
    static MultichoiceOptions Defaults() { return {1, 1, 1000, 0, 1, 1}; }
};

enum class MultichoiceKind { MCE, MCK, LIS };

struct SpellingOptions {
    std::int32_t bolSpellAutoprogress = 1;
    std::int32_t bolSpellRepeatWrong = 1;

    bool operator==(const SpellingOptions &) const = default;
};

std::string MultichoiceOptionsPath(Store &store, MultichoiceKind kind);
std::string SpellingOptionsPath(Store &store);

// Reads the exercise's record into options; when the file cannot be read, options keep their contents.
void ReadMultichoiceOptions(Store &store, MultichoiceKind kind, MultichoiceOptions &options);
WriteResult WriteMultichoiceOptions(Store &store, MultichoiceKind kind, const MultichoiceOptions &options);
// Writes the default record to all three multiple-choice option files.
WriteResult WriteExerciseOptionDefaults(Store &store);
// Writes the defaults of only those exercise option files (seo.opt included) that are missing,
// so the learner's settings survive every start.
WriteResult WriteMissingExerciseOptionFiles(Store &store);

// Reads seo.opt; when it cannot be read, both settings become 1 and the file is written at once
// (a failure to write it leaves the file for the next time).
// A field that is neither 0 nor 1 reads as 1.
SpellingOptions ReadSpellingOptions(Store &store);
WriteResult WriteSpellingOptions(Store &store, const SpellingOptions &options);
