#pragma once
// The study history, data/history.log: what the learner did and when, kept beside the word
// records, which hold only totals. It is append-only and never needed to run: a data folder
// without it works as before, and only the progress figures read it.
//
// Layout, little-endian:
//   header, 16 bytes: "VOKABO HISTORY" (14 ASCII bytes), then uint16 version 1.
//   records, 20 bytes each, in the order they happened:
//     0  uint32 time      seconds since 1970
//     4  int32  word      word identifier (identifiers are never reused, so a deleted word's
//                         history stays its own)
//     8  int32  wordFile  word-file identifier, -1 when the step belongs to no one word file
//    12  uint16 a         Graduated / Readmitted / Reset: the word file's WindowCount after the
//                         step (0xFFFF unknown); Imported: the word's asked total when it came
//    14  uint16 b         Imported: the word's right total when it came; else 0
//    16  uint8  kind      HistoryKind
//    17  uint8  exercise  AskedCount slot of the exercise (0 flash cards .. 5 spelling), 6 the
//                         word review, 255 none
//    18  uint8  right     Answer: 1 right at the first try, 0 wrong; Imported: 1 when the word
//                         came completed; else 0
//    19  uint8  check     low byte of 0x5A plus the sum of bytes 0..18
// A kill can leave the last record short (a torn tail): readers ignore it, the next writer cuts
// it before appending, and the repair cuts it. A record whose check byte is wrong is skipped.
//
// Appends go to the file at once (they survive the program being killed) and reach the disk with
// the next SyncStudyHistory: once at the end of an exercise, not per answer. A failed write never
// stops the learner: it is remembered and reported by the next sync.
#include "store_check.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Store;

enum class HistoryKind : std::uint8_t {
    Answer = 1,      // a question answered: right or wrong at the first try
    Shown = 2,       // a flash card shown
    Graduated = 3,   // the word left the learning list completed
    Readmitted = 4,  // a completed word came back for review
    Reset = 5,       // the word's scores were reset with its word file
    Imported = 6,    // the word came with an import, with the counts it brought
};

inline constexpr std::uint8_t ReviewExercise = 6;
inline constexpr std::uint8_t NoExercise = 255;
inline constexpr std::uint16_t UnknownCount = 0xFFFF;

struct HistoryRecord {
    std::uint32_t time = 0;
    std::int32_t word = 0;
    std::int32_t wordFile = -1;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    HistoryKind kind = HistoryKind::Answer;
    std::uint8_t exercise = NoExercise;
    bool right = false;
    bool operator==(const HistoryRecord &) const = default;
};

inline constexpr const char *HistoryFile = "data/history.log";
inline constexpr std::size_t HistoryHeaderSize = 16;
inline constexpr std::size_t HistoryRecordSize = 20;

// --- Writing (into the store's data folder) ---

// An answer at its first try, or a flash card shown (exercise slot 0).
void RecordAnswer(Store &store, std::int32_t wordFile, std::int32_t word, int exercise, bool right);
void RecordShown(Store &store, std::int32_t wordFile, std::int32_t word);
// A graduation, readmission or reset step of one word; windowCount: the word file's after it.
void RecordLearningStep(Store &store, HistoryKind kind, std::int32_t wordFile, std::int32_t word,
                        std::int32_t windowCount);
// Every word of a word file just reset; synced.
void RecordReset(Store &store, std::int32_t wordFile, const std::vector<std::int32_t> &words);
// The words an import created, with the counts their records came with; synced.
void RecordImport(Store &store, std::int32_t wordFile, const std::vector<std::int32_t> &words);
// Puts what was appended on the disk. A failed append or sync since the last one is told to the
// learner (StoreShowMessage, naming the file and the reason) and false returned.
bool SyncStudyHistory(Store &store);
// Closes the file (a data root change or the end of a test).
void CloseStudyHistory(Store &store);

extern const char *const HistoryWriteFailedMessage;

// --- Reading ---

struct HistoryRead {
    bool exists = false;
    std::vector<HistoryRecord> records;
    std::size_t tornBytes = 0;   // a short last record, ignored
    std::size_t badRecords = 0;  // records whose check byte is wrong, skipped
    std::string problem;         // the file cannot be read at all (not a history, unreadable)
};
HistoryRead ReadStudyHistory(const std::string &root);
// The same without keeping the records: each readable one is passed to visit, in order, as the
// file is read block by block. The result's records stay empty.
HistoryRead ScanStudyHistory(const std::string &root, const std::function<void(const HistoryRecord &)> &visit);
// Every record of one word, also of a word deleted since.
std::vector<HistoryRecord> WordHistory(const std::vector<HistoryRecord> &records, std::int32_t word);

// The file's first bytes.
std::vector<std::uint8_t> HistoryHeaderBytes();
// The bytes of one record and back (nullopt when its check byte is wrong).
void EncodeHistoryRecord(const HistoryRecord &r, std::uint8_t *out);
std::optional<HistoryRecord> DecodeHistoryRecord(const std::uint8_t *in);

// --- Check and repair ---

// What the check says of the history: a torn tail, bad records, a file that is not a history.
void AddHistoryProblems(const std::string &root, std::vector<StoreProblem> &problems);
// Cuts a torn tail; the line saying so, or nothing when there was none.
std::optional<std::string> RepairStudyHistory(const std::string &root);
