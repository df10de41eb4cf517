#pragma once
// Word files ("data/<id>.vfl": header and member identifiers) and the list registry
// (data/lists.vff). Headers and members are never cached; the registry is held in memory.
#include "list_header.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Reads the registry (a missing file gives an empty one), then readmits the due completed
// words of every word file.
void LoadListRegistry();
// Rewrites the registry file from memory.
void WriteListRegistry();
// Installed word files in display order.
const std::vector<std::int32_t> &ListIds();
std::int32_t LastListId();
// A new identifier appended to the registry: (identifier, new number of word files).
std::pair<std::int32_t, std::int32_t> RegisterListId();

// Reads the header of an existing word file; false (and header untouched) when it cannot be read.
bool ReadListHeader(std::int32_t id, ListHeader &header);
// Overwrites the header of an existing word file; members are untouched.
void WriteListHeader(std::int32_t id, const ListHeader &header);
// The member identifiers in order (only those really in the file).
std::vector<std::int32_t> ReadListMembers(std::int32_t id);
bool IsListMember(std::int32_t word, std::int32_t id);
// Word files (registry order) that hold a word, with how many times each holds it.
using Holding = std::vector<std::pair<std::int32_t, int>>;

// Which word files hold which words, read from the word files once, when first asked: for
// operations that move many words in or out of learning lists but change no memberships.
class MembershipIndex {
public:
    const Holding &For(std::int32_t word);

private:
    bool built_ = false;
    std::unordered_map<std::int32_t, Holding> holding_;
};

// Word files (registry order) that hold the word, with how many times each holds it.
Holding ListsHolding(std::int32_t word);

// Creates an empty word file with a unique name: (identifier, new number of word files).
std::pair<std::int32_t, std::int32_t> CreateList(std::u16string_view name, std::int32_t isCustom,
                                                 std::int32_t exerciseAlone, std::int32_t windowSize);
// The header CreateList writes for a new word file: its settings, now, and a unique name.
ListHeader NewListHeader(std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                         std::int32_t windowSize);
// The name CreateList would give: the name itself, or with "_2", "_3" ... until no installed word
// file has it, never longer than the header holds.
std::u16string UniqueListName(std::u16string_view name);

// Appends a member, keeping the header's counts; ListCount of the word is the caller's.
void AddWordToList(std::int32_t id, std::int32_t word);
// Removes the first occurrence of the word; the file keeps its length.
void RemoveWordFromList(std::int32_t id, std::int32_t word);
void SetExerciseAlone(std::int32_t id, std::int32_t value);
void ClearCompletedCount(std::int32_t id);
// Counts the completed members; writes the header only when the count changed.
std::int32_t RecountCompleted(std::int32_t id);
void RecountCompletedWherever(std::int32_t word);

// What deleting a word file asks of the windows: the question (a message box result: 2 yes,
// 1 no, 0 closed, +10 with the box ticked) and a progress dialogue for long deletions.
struct DeleteListUi {
    std::function<int(const std::string &question, const std::string &checkBoxText)> ask;
    std::function<void(const std::string &title, int total)> beginProgress;
    std::function<void(int step)> advanceProgress;
    std::function<void()> endProgress;
};

extern const char *const DeleteListQuestion;
extern const char *const DeleteListCheckBoxText;

// Removes the word file at position in the registry; with the box ticked (or ask 0) its
// members are deleted everywhere, otherwise they lose one membership. Returns whether it was deleted.
bool DeleteList(int position, bool ask, const DeleteListUi &ui);

// Reads the registry file into memory again, without readmitting anything (after a batch commit).
void ReloadListRegistry();
