#pragma once
// What is damaged or inconsistent in a data folder, read afresh from its files, and the repair
// that rebuilds what can be rebuilt. Neither needs the registries loaded.
#include <string>
#include <vector>

struct StoreProblem {
    std::string file;  // relative to the data root, e.g. "data/12.vfw"
    std::string what;
    std::string Line() const { return file + ": " + what; }
};

// The registries and the word-file files only (no word record is read): what must hold before
// the store can be loaded at all. Cheap enough for every start.
std::vector<StoreProblem> CheckStoreFiles(const std::string &root);

// The sizes of the records held by the word file at this position of the list registry (none
// is read): the start names a cut record of the word file the learner works on before an
// exercise reaches it. Checking every record this way would cost seconds on a large store.
std::vector<StoreProblem> CheckMemberSizes(const std::string &root, std::size_t position);

enum class CheckDepth {
    Rules,     // the rules every operation keeps: shapes, identifiers, counts, memberships
    Thorough,  // also recording flags against the recordings present and records the registry lost
};
std::vector<StoreProblem> CheckStore(const std::string &root, CheckDepth depth = CheckDepth::Thorough);

// What a store may hold but a learner likely did not mean: a word listed more than once by one
// word file (each listing is a row of its own). Not damage; the repair leaves it.
std::vector<StoreProblem> CheckStoreWarnings(const std::string &root);

// Rebuilds the word registry from the record files on disk (in identifier order) and the list
// registry from its readable entries (from the word-file files when it cannot be read), drops
// members that name no record, sets ListCount from memberships, WindowCount and CompletedCount
// from the members and HasSound/HasExampleSound from the recordings present. A record or word
// file that cannot be read is moved to "damaged/" in the data root, never deleted. Returns one
// line per change. Needs the data root lock.
std::vector<std::string> RepairStore(const std::string &root);
