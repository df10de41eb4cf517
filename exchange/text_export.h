#pragma once
// Writing a word file as tab-delimited UTF-16LE text: Word TAB Example TAB Meaning CR LF per member.
#include "exchange_callbacks.h"

#include <cstdint>
#include <string>

namespace exchange {

// Creates or replaces the file. Returns false when it could not be written whole.
bool WriteTextExport(const std::string &path, std::int32_t listId, const ExchangeCallbacks &callbacks);

}  // namespace exchange
