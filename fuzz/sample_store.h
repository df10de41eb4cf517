#pragma once
// The small data folder the store and import targets start from: two word files sharing a word,
// recordings, and an orphan word, so that duplicates, orphans and memberships all occur.
#include <string>
#include <vector>

namespace fuzz {

// Fills the prepared, loaded data root (the current one) with the sample words.
void BuildSampleStore(const std::string &root);

// The files of a data root a damaged folder can hold wrong: registries, records, word files and
// recordings, relative to the root, in a fixed order.
std::vector<std::string> StoreFiles(const std::string &root);

}  // namespace fuzz
