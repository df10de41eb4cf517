#pragma once
// What the XFL and the text import share: a new word file filled record by record, with the
// duplicate test and orphan adoption of the import options, committed as one batch.
#include "duplicate_index.h"
#include "exchange_callbacks.h"
#include "import_options.h"
#include "word_file_batch.h"

#include <memory>
#include <optional>
#include <string>

namespace exchange {

struct ImportResult {
    bool imported = false;      // false: refused with a message, nothing created
    std::int32_t listId = -1;   // the new word file
    std::size_t created = 0;    // new words
    WriteResult failure;        // when the data folder did not take the word file
};

class WordFileImport {
public:
    // mode2Fields: what "complete duplicates" compares for this kind of file.
    WordFileImport(std::u16string_view name, std::int32_t exerciseAlone, const ImportOptions &options,
                   DuplicateFields mode2Fields);

    // Creates the word (the caller has set ListCount and the rest) unless it duplicates an
    // installed word or one created before; a duplicate orphan is adopted when the options say so.
    // Returns the new word's identifier, or nothing for a duplicate.
    std::optional<std::int32_t> Add(const WordRecord &record);
    std::size_t Created() const { return batch_.NewWordCount(); }
    // A write of the import failed: nothing more is added and Commit reports it, creating nothing.
    void Fail(WriteResult failure);
    // Makes the word file and its words part of the store with the learning-list size; shows
    // SaveFailedMessage when the data folder would not take them. With MakeRecordings, then speaks
    // the new words that came without a recording.
    ImportResult Commit(std::int32_t windowSize, const ExchangeCallbacks &callbacks);

private:
    void MakeRecordings(const ExchangeCallbacks &callbacks) const;

    WordFileBatch batch_;
    bool adoptOrphans_;
    bool makeRecordings_;
    WriteResult failure_;
    std::unique_ptr<DuplicateIndex> index_;
};

}  // namespace exchange
