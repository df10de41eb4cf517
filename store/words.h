#pragma once
// Word records and the word registry (data/words.vff). Records are never cached: every operation
// reads the record from its file, changes it and writes it back.
#include "binary_io.h"
#include "word_record.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

// A word record that cannot be read (missing, short, or naming another word). ReadWord throws it
// before the operation writes anything; what() names the file and the repair. The program shows it
// and goes on, vokabo-cli prints it and ends with 1.
struct DamagedRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the registry into memory; a missing file gives an empty registry.
void LoadWordRegistry();
// The identifiers of all existing words, in order of creation.
const std::vector<std::int32_t> &WordIds();
std::int32_t LastWordId();

// A new identifier (never reused), appended to the registry, which is rewritten.
std::int32_t RegisterWordId();
// The first identifier above `after` whose record file does not exist: a new word never
// overwrites a record the registry has lost track of.
std::int32_t NextFreeWordId(std::int32_t after);
// What every new word starts with: its identifier, waiting, no learning-list progress.
void PrepareNewRecord(WordRecord &record, std::int32_t id);
// Creates the word's record file from record (LearningState -1, WindowProgress 0, WordId set)
// and, unless listId is -1, adds it to that word file. The caller sets ListCount beforehand.
std::int32_t CreateWord(WordRecord record, std::int32_t listId);
// Reads the whole record (bytes past its size are ignored); throws DamagedRecord for a missing or
// short record file or one that names another word.
void ReadWord(std::int32_t id, WordRecord &record);
WordRecord ReadWord(std::int32_t id);
// Only LearningState, read without the rest of the record (the start-up readmission reads many).
std::int32_t ReadLearningState(std::int32_t id);
// Overwrites an existing record file with the record stored under id; never creates one.
// Sync::Later leaves the sync to a batch's decisive step.
void WriteWord(WordRecord record, std::int32_t id, binio::Sync sync = binio::Sync::Now);
// Removes the word from every word file, from the registry, and deletes its record and
// recordings. Returns the number of words left.
std::int32_t DeleteWord(std::int32_t id);

void ResetWordScores(std::int32_t id);
void AddAskedCount(std::int32_t id, int slot, std::int32_t n);
void AddCorrectCount(std::int32_t id, int slot, std::int32_t n);
void SetExerciseDone(std::int32_t id, int slot, std::int32_t value);
void SetAllExerciseDone(std::int32_t id, std::int32_t value);

enum WindowProgressCode : std::int32_t { ProgressRead = 0, ProgressClear = -2, ProgressClearAndComplete = -3 };
// 0 reads; -2 clears WindowProgress; -3 clears it and stamps LearningState with now; other
// values are added. Returns the new value.
std::int32_t AdjustWindowProgress(std::int32_t id, std::int32_t code);
void SetLearningState(std::int32_t id, std::int32_t state, std::int32_t progress);
// Adds delta to ListCount; a negative delta on a ListCount below 1 changes nothing.
void AdjustListCount(std::int32_t id, std::int32_t delta);
