#pragma once
// Importing an XFL or XFZ file as a new word file with new words and their recordings.
#include "exchange_callbacks.h"
#include "import_options.h"
#include "word_file_import.h"

#include <string>

struct Store;

namespace exchange {

// A path whose last character is 'z' (any case) is taken as XFZ and inflated first, into a
// temporary file without a name in the data folder.
// The learning-list size is min(words created, options.initialWindowSize). Refusals (a file that
// cannot be opened, a damaged file) show their message and create nothing.
ImportResult ImportXfl(Store &store, const std::string &path, const ImportOptions &options,
                       const ExchangeCallbacks &callbacks);

// Installs a word file shipped with the program (the demonstration files) with the stored options
// and a learning list of 10 words; does nothing when the file does not exist.
ImportResult ImportWordFileDirect(Store &store, const std::string &path, const ExchangeCallbacks &callbacks);

// "xfl" and "xfz" files (by their last three characters, any case) go through ImportXfl.
bool IsXflPath(const std::string &path);

}  // namespace exchange
