#pragma once
// The options record each multiple-choice exercise keeps for the whole run of the program.
#include "exercise_options.h"

struct Store;

namespace exercises {

// The exercise's record: zero-filled at start, read from its file when the exercise starts and
// written back when it closes. The options window edits it directly.
MultichoiceOptions &ProgramOptions(MultichoiceKind kind);

// Reads the option file into the record (kept as it is when the file cannot be read); a value out
// of range in the file becomes its default.
void LoadMultichoiceOptions(Store &store, MultichoiceKind kind);
void SaveMultichoiceOptions(Store &store, MultichoiceKind kind);

// Flags other than 0 and 1, a negative delay and choices outside 0..4 become their defaults.
void KeepInRange(MultichoiceOptions &options);

}  // namespace exercises
