#pragma once
// Importing a tab-delimited word list (UTF-16LE behind its mark, or UTF-8) as a new word file.
#include "exchange_callbacks.h"
#include "import_options.h"
#include "word_file_import.h"

#include <string>

namespace exchange {

// Each line, ended by CR LF, LF, a lone CR or the end of the file, holds Word TAB Meaning, or Word
// TAB Example TAB Meaning as the text export writes it; other lines are skipped. title (the file's name
// without folders) names the word file, without its extension. ZeroScores does not apply.
ImportResult ImportTextFile(const std::string &path, const std::string &title, const ImportOptions &options,
                            const ExchangeCallbacks &callbacks);

}  // namespace exchange
