#pragma once
// The duplicate test of an import: the words installed before it and those it created, looked up
// by the texts that make two words the same. Built once per import (one read of every installed
// record) and kept current as words are created or adopted.
#include "word_record.h"

#include <cstdint>
#include <string>
#include <unordered_map>

struct Store;

namespace exchange {

// Which texts are compared: each up to its terminating zero, unit for unit.
enum class DuplicateFields { Word, WordAndMeaning, WordMeaningAndExamples };

class DuplicateIndex {
public:
    struct Entry {
        std::int32_t id = 0;
        std::int32_t listCount = 0;
    };

    // Reads every registered word, in registry order.
    DuplicateIndex(Store &store, DuplicateFields fields);

    // The first word, in registry order, that the record duplicates; nullptr when none.
    Entry *FirstDuplicate(const WordRecord &record);
    // A word created by the import; an earlier word with the same texts stays the first.
    void Add(const WordRecord &record, std::int32_t id);

private:
    std::u16string Key(const WordRecord &record) const;

    DuplicateFields fields_;
    std::unordered_map<std::u16string, Entry> entries_;
};

}  // namespace exchange
