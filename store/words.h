#pragma once
// Word records and the word registry (data/words.vff). Records are never cached: every operation
// reads the record from its file, changes it and writes it back.
#include "binary_io.h"
#include "write_result.h"
#include "word_record.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

struct Store;

// A word record that cannot be read (missing, short, or naming another word). ReadWord throws it
// before the operation writes anything; what() names the file and the repair. The program shows it
// and goes on, vokabo-cli prints it and ends with 1.
struct DamagedRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the registry into memory; a missing file gives an empty registry.
void LoadWordRegistry(Store &store);
// The identifiers of all existing words, in order of creation.
const std::vector<std::int32_t> &WordIds(Store &store);
std::int32_t LastWordId(Store &store);

// A new identifier (never reused) into id, appended to the registry, which is rewritten.
WriteResult RegisterWordId(Store &store, std::int32_t &id);
// The first identifier above `after` whose record file does not exist: a new word never
// overwrites a record the registry has lost track of.
std::int32_t NextFreeWordId(Store &store, std::int32_t after);
// What every new word starts with: its identifier, waiting, no learning-list progress.
void PrepareNewRecord(WordRecord &record, std::int32_t id);
// Creates the word's record file from record (LearningState -1, WindowProgress 0, WordId set)
// and, unless listId is -1, adds it to that word file. The caller sets ListCount beforehand.
// id is the new word's, or 0 when its record could not be written (then nothing was made).
WriteResult CreateWord(Store &store, WordRecord record, std::int32_t listId, std::int32_t &id);
// Reads the whole record (bytes past its size are ignored); throws DamagedRecord for a missing or
// short record file or one that names another word.
void ReadWord(Store &store, std::int32_t id, WordRecord &record);
WordRecord ReadWord(Store &store, std::int32_t id);
// Only LearningState, read without the rest of the record (the start-up readmission reads many).
std::int32_t ReadLearningState(Store &store, std::int32_t id);
// Overwrites an existing record file with the record stored under id; never creates one.
// Sync::Later leaves the sync to a batch's decisive step.
WriteResult WriteWord(Store &store, WordRecord record, std::int32_t id, binio::Sync sync = binio::Sync::Now);
// Removes the word from every word file, from the registry, and deletes its record and
// recordings.
WriteResult DeleteWord(Store &store, std::int32_t id);
// The same for many words at once: each word file and registry is rewritten once, and the
// records go after one sync. A delete journal lets the next start finish a delete cut short.
WriteResult DeleteWords(Store &store, const std::vector<std::int32_t> &ids);
// The same, and then the word file listId (0: none) leaves the list registry and its file goes.
// progress is told how many records are gone, as they go.
WriteResult DeleteWordsAndList(Store &store, std::int32_t listId, const std::vector<std::int32_t> &ids,
                               const std::function<void(int done)> &progress = {});
// Run at start (and by the repair) before the registries are loaded: finishes a delete that a
// killed program left half done.
WriteResult FinishInterruptedDelete(Store &store);

WriteResult ResetWordScores(Store &store, std::int32_t id);
WriteResult AddAskedCount(Store &store, std::int32_t id, int slot, std::int32_t n);
WriteResult AddCorrectCount(Store &store, std::int32_t id, int slot, std::int32_t n);
WriteResult SetExerciseDone(Store &store, std::int32_t id, int slot, std::int32_t value);
WriteResult SetAllExerciseDone(Store &store, std::int32_t id, std::int32_t value);

enum WindowProgressCode : std::int32_t { ProgressRead = 0, ProgressClear = -2, ProgressClearAndComplete = -3 };
// 0 reads; -2 clears WindowProgress; -3 clears it and stamps LearningState with now; other
// values are added. value gets the new value.
WriteResult AdjustWindowProgress(Store &store, std::int32_t id, std::int32_t code, std::int32_t &value);
// Only reads (ProgressRead).
std::int32_t ReadWindowProgress(Store &store, std::int32_t id);
WriteResult SetLearningState(Store &store, std::int32_t id, std::int32_t state, std::int32_t progress);
// Adds delta to ListCount; a negative delta on a ListCount below 1 changes nothing.
WriteResult AdjustListCount(Store &store, std::int32_t id, std::int32_t delta);
