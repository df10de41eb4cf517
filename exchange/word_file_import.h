#pragma once
// What the XFL and the text import share: a new word file filled record by record, with the
// duplicate test and orphan adoption of the import options, committed as one batch.
#include "duplicate_index.h"
#include "exchange_callbacks.h"
#include "import_options.h"
#include "text_list.h"
#include "word_file_batch.h"

#include <memory>
#include <optional>
#include <string>

struct Store;

namespace exchange {

struct ImportResult {
    bool imported = false;                  // false: refused with a message, or only duplicates; nothing created
    std::int32_t listId = -1;               // the new word file
    std::u16string listName;                // its name
    std::size_t created = 0;                // new words
    std::size_t duplicates = 0;             // records or lines skipped as duplicates of installed words
    std::size_t adopted = 0;                // of them, words in no word file put into the new one
    std::size_t skippedLines = 0;           // text lines with text that gave no word
    std::vector<SkippedLine> firstSkipped;  // the first few of them, with the reason
    std::size_t recordings = 0;             // recordings installed from the file
    std::size_t unusable = 0;               // recordings the file announces that could not be used
    std::size_t spoken = 0;                 // recordings made by the German voice
    WriteResult failure;                    // when the data folder did not take the word file
};

// What an import did, for the learner: the file, the word file, the counts, the skipped lines.
std::string ImportSummary(const std::string &file, const ImportResult &result);

class WordFileImport {
public:
    // mode2Fields: what "complete duplicates" compares for this kind of file.
    WordFileImport(Store &store, std::u16string_view name, std::int32_t exerciseAlone, const ImportOptions &options,
                   DuplicateFields mode2Fields);

    // Creates the word (the caller has set ListCount and the rest) unless it duplicates an
    // installed word or one created before; a duplicate orphan is adopted when the options say so.
    // Returns the new word's identifier, or nothing for a duplicate.
    std::optional<std::int32_t> Add(const WordRecord &record);
    std::size_t Created() const { return batch_.NewWordCount(); }
    // New and adopted words.
    std::size_t Members() const { return batch_.MemberCount(); }
    // A write of the import failed: nothing more is added and Commit reports it, creating nothing.
    void Fail(WriteResult failure);
    bool Failed() const { return !failure_.Ok(); }
    // Makes the word file and its words part of the store with the learning-list size; shows
    // SaveFailedMessage when the data folder would not take them. With MakeRecordings, then speaks
    // the new words that came without a recording.
    ImportResult Commit(std::int32_t windowSize, const ExchangeCallbacks &callbacks);

private:
    Store &store_;
    std::size_t MakeRecordings(const ExchangeCallbacks &callbacks) const;

    WordFileBatch batch_;
    bool adoptOrphans_;
    bool makeRecordings_;
    std::size_t duplicates_ = 0;
    std::size_t adopted_ = 0;
    WriteResult failure_;
    std::unique_ptr<DuplicateIndex> index_;
};

}  // namespace exchange
