#pragma once
// Importing a text word list (see text_list.h for what it reads) as a new word file.
#include "exchange_callbacks.h"
#include "import_options.h"
#include "text_list.h"
#include "word_file_import.h"

#include <string>

struct Store;

namespace exchange {

// Each row becomes a word: Word and Meaning, or Word, Example and Meaning as the text export
// writes them, unless the choices or a header row say which column is which. title (the file's
// name without folders) names the word file, without its extension. ZeroScores does not apply.
// A file with no word to import shows why and creates nothing.
ImportResult ImportTextFile(Store &store, const std::string &path, const std::string &title,
                            const ImportOptions &options, const ExchangeCallbacks &callbacks,
                            const TextListChoices &choices = {});

// Why nothing of the file can be imported; empty when it can.
std::string TextListProblem(const std::string &path, const TextList &list);

}  // namespace exchange
