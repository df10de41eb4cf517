#pragma once
// Writing a word file as an XFL file, with or without its words' recordings.
#include "exchange_callbacks.h"
#include "list_header.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exchange {

// The samples of a word's recording (or its example's); empty when the file cannot be read.
std::vector<std::uint8_t> ReadSoundBlob(std::int32_t wordId, bool example);

// Creates or replaces the file. Returns false when it could not be written whole.
bool WriteXfl(bool withRecordings, const std::string &path, const ListHeader &header, std::int32_t listId,
              const ExchangeCallbacks &callbacks);

}  // namespace exchange
