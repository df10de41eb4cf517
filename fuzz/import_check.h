#pragma once
// What every import target asserts: a refused file shows its message and leaves the data folder as
// it was; an imported one leaves a store that keeps its rules.
#include "exchange_callbacks.h"
#include "import_options.h"
#include "word_file_import.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fuzz {

// The import options a selector byte stands for: every duplicate mode, with and without zeroed
// scores and adopted orphans, and a few learning-list sizes.
exchange::ImportOptions OptionsFromByte(std::uint8_t selector);

// Copies the sample store afresh, runs import on it with callbacks that collect the messages, and
// checks the outcome.
void CheckImport(const std::function<exchange::ImportResult(const exchange::ExchangeCallbacks &)> &import);

}  // namespace fuzz
