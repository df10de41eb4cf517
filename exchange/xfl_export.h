#pragma once
// Writing a word file as an XFL file, with or without its words' recordings.
#include "exchange_callbacks.h"
#include "list_header.h"

#include <cstdint>
#include <string>
#include <vector>

struct Store;

namespace exchange {

// The samples of a word's recording (or its example's); empty when the file cannot be read.
std::vector<std::uint8_t> ReadSoundBlob(Store &store, std::int32_t wordId, bool example);

// Replaces the file only once it is written whole; otherwise shows why, leaves the file that was
// there alone and returns false.
bool WriteXfl(Store &store, bool withRecordings, const std::string &path, const ListHeader &header, std::int32_t listId,
              const ExchangeCallbacks &callbacks);

}  // namespace exchange
