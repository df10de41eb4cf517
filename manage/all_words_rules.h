#pragma once
// The all installed words manager without its window: every word of the store with what its row
// is coloured by, the word files a word belongs to, and moving words into and out of word files.
#include "word_record.h"

#include <cstdint>
#include <string>
#include <vector>

struct Store;

namespace manage {

// The colour of a word held by no word file while orphans are shown (after the RowColour ones).
inline constexpr int ColourOrphan = 4;

// A row of the all words list: its texts and what its colour follows. The window keeps these for
// every word, so recolouring reads nothing; a row is read again whenever its word changes here.
struct StoreWordRow {
    std::int32_t wordId = 0;
    std::u16string word;
    std::u16string meaning;
    std::int32_t listCount = 0;
    bool completed = false;
    std::int32_t learningState = StateWaiting;
};

StoreWordRow StoreRowOf(const WordRecord &record);
// Every word of the store, in registry order.
std::vector<StoreWordRow> AllStoreRows(Store &store);
// Orphans in red while they are shown; else completed, waiting after completion, or the rest.
int StoreRowColour(const StoreWordRow &row, bool showOrphans);

struct Membership {
    std::int32_t listId = 0;
    std::u16string name;
    bool holds = false;
};
// One entry per installed word file, in registry order: its name and whether it holds the word.
std::vector<Membership> MembershipOf(Store &store, std::int32_t word);

// Puts each of the words that the word file does not hold yet into it. Returns the words moved.
std::vector<std::int32_t> AddWordsToFile(Store &store, std::int32_t listId, const std::vector<std::int32_t> &words);
// Takes each of the words that the word file holds out of it, the last first. A word whose
// ListCount reaches 0 is an orphan. Returns the words moved.
std::vector<std::int32_t> RemoveWordsFromFile(Store &store, std::int32_t listId,
                                              const std::vector<std::int32_t> &words);

inline constexpr const char *DeleteStoreWordQuestion =
    "Deleting a word will also remove it from all lists!\nIt will also delete its sound recordings and "
    "example.\n\nAre you sure you want to go ahead and permanently delete this word?";

}  // namespace manage
