#pragma once
// Saving the add/edit word window's fields as a word record, without any window.
#include "word_record.h"
#include "write_result.h"

#include <cstdint>
#include <optional>
#include <string>

struct Store;

namespace manage {

enum WordTypeChoice : std::int32_t { TypeVerb = 0, TypeNoun = 1, TypeAdjective = 2, TypeOther = 3 };

// What the learner typed and chose.
struct WordForm {
    std::u16string word;
    std::u16string meaning;
    std::int32_t type = TypeVerb;
    std::u16string otherType;  // read only for TypeOther
    bool hasSound = false;     // the recorder holds at least one byte
};

inline constexpr const char *NoWordMessage = "No word to save...";
inline constexpr const char *OtherTypeMessage = "\"Other Type\" requires a description.";

// The message that stops a save, or nothing when the form can be saved.
std::optional<std::string> CheckWordForm(const WordForm &form);

// The record to save: base (a new word's empty record, or the stored one of an edited word) with
// the form's fields and the editor's marks.
WordRecord ApplyWordForm(WordRecord base, const WordForm &form);

// A new word from the form: created in listId (or held by no word file for -1) and admitted to its
// learning list when there is room. Returns the new record.
WriteResult CreateWordFromForm(Store &store, const WordForm &form, std::int32_t listId, WordRecord &saved);
// Rewrites an existing word with the form's fields. A word that no longer has a recording loses
// its recording file, so a deleted recording cannot come back. Returns the saved record.
WriteResult UpdateWordFromForm(Store &store, const WordForm &form, std::int32_t wordId, WordRecord &saved);

}  // namespace manage
