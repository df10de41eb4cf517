#pragma once
// Writing a word file as tab-delimited UTF-16LE text: Word TAB Example TAB Meaning CR LF per member.
#include "exchange_callbacks.h"

#include <cstdint>
#include <string>

struct Store;

namespace exchange {

// Replaces the file only once it is written whole; otherwise shows why, leaves the file that was
// there alone and returns false.
bool WriteTextExport(Store &store, const std::string &path, std::int32_t listId, const ExchangeCallbacks &callbacks);

}  // namespace exchange
