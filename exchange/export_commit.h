#pragma once
// The end of an export, shared by the XFL and the text writer: the file replaces the target, or
// the learner is told why not and the target stays as it was.
#include "byte_source.h"
#include "exchange_callbacks.h"

#include <string>

namespace exchange {

// Shows the reason of a sink that did not open; true when it did.
bool ExportOpened(const FileSink &out, const std::string &path, const ExchangeCallbacks &callbacks);

// Commits the file and ends the progress; on failure shows the message with the reason.
bool CommitExport(FileSink &out, const std::string &path, const ExchangeCallbacks &callbacks);

}  // namespace exchange
