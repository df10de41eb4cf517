#pragma once
// The store's files read under an explicit data root, strictly: each read says what is wrong with
// the file. The check and the repair are built on these.
#include "list_header.h"
#include "word_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace storefiles {

inline constexpr const char *WordRegistry = "data/words.vff";
inline constexpr const char *ListRegistry = "data/lists.vff";
std::string RecordName(std::int32_t id);    // data/<id>.vfw
std::string WordFileName(std::int32_t id);  // data/<id>.vfl
std::string RecordingFile(const std::string &root, std::int32_t id, bool example);

struct RecordRead {
    // None when missing or too short to hold its texts. A record that holds them but is short (its
    // tail taken from a new record) or long (the bytes past it ignored) is read, with a problem.
    std::optional<WordRecord> record;
    std::string problem;  // empty when sound
    // A text length outside its field: shown cut to the field, so only the thorough check names it.
    bool textLengthOutside = false;
    std::u16string wordText;  // of a record not read, when its word can still be made out
};
// What is wrong with a whole record read from the file of word id; empty when sound.
std::string RecordProblem(const WordRecord &record, std::int32_t id);
RecordRead ReadRecordFile(const std::string &root, std::int32_t id);

struct WordFileRead {
    std::optional<ListHeader> header;   // none when missing or shorter than a header
    std::vector<std::int32_t> members;  // those really in the file
    std::string problem;
};
WordFileRead ReadWordFileFile(const std::string &root, std::int32_t id);

// Identifiers of the "<n>.vfw" (or "<n>.vfl") files in the data folder, ascending.
std::vector<std::int32_t> RecordIdsOnDisk(const std::string &root);
std::vector<std::int32_t> WordFileIdsOnDisk(const std::string &root);
// Whether the data folder holds any word record or word file. Without them a missing registry is
// a folder not set up yet, not damage.
bool HoldsWords(const std::string &root);

}  // namespace storefiles
