#pragma once
// Word files ("data/<id>.vfl": header and member identifiers) and the list registry
// (data/lists.vff). Headers and members are never cached; the registry is held in memory.
#include "list_header.h"
#include "message_answer.h"
#include "write_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct Store;

// Reads the registry (a missing file gives an empty one), then readmits the due completed
// words of every word file.
WriteResult LoadListRegistry(Store &store);
// Rewrites the registry file from memory.
WriteResult WriteListRegistry(Store &store);
// Installed word files in display order.
const std::vector<std::int32_t> &ListIds(Store &store);
std::int32_t LastListId(Store &store);
// A new identifier appended to the registry into id; on failure the registry is as it was.
WriteResult RegisterListId(Store &store, std::int32_t &id);
// Takes the word file out of the registry (its file stays; see DeleteWordsAndList).
WriteResult UnregisterList(Store &store, std::int32_t id);

// Reads the header of an existing word file; false (and header untouched) when it cannot be read.
bool ReadListHeader(Store &store, std::int32_t id, ListHeader &header);
// Overwrites the header of an existing word file; members are untouched.
WriteResult WriteListHeader(Store &store, std::int32_t id, const ListHeader &header);
// The member identifiers in order (only those really in the file).
std::vector<std::int32_t> ReadListMembers(Store &store, std::int32_t id);
bool IsListMember(Store &store, std::int32_t word, std::int32_t id);
// Word files (registry order) that hold a word, with how many times each holds it.
using Holding = std::vector<std::pair<std::int32_t, int>>;

// Which word files hold which words, read from the word files once, when first asked: for
// operations that move many words in or out of learning lists but change no memberships.
class MembershipIndex {
public:
    explicit MembershipIndex(Store &store) : store_(store) {}
    const Holding &For(std::int32_t word);

private:
    Store &store_;
    bool built_ = false;
    std::unordered_map<std::int32_t, Holding> holding_;
};

// Word files (registry order) that hold the word, with how many times each holds it.
Holding ListsHolding(Store &store, std::int32_t word);

// Creates an empty word file with a unique name; id is its identifier, or 0 when it could not be
// made (then nothing of it is left).
WriteResult CreateList(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                       std::int32_t windowSize, std::int32_t &id);
// The header CreateList writes for a new word file: its settings, now, and a unique name.
ListHeader NewListHeader(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                         std::int32_t windowSize);
// The name CreateList would give: the name itself, or with "_2", "_3" ... until no installed word
// file has it, never longer than the header holds.
std::u16string UniqueListName(Store &store, std::u16string_view name);

// A word file whose members change is replaced whole (temporary file, sync, rename), so a kill
// leaves the old or the new member list.
// Appends a member, keeping the header's counts; ListCount of the word is the caller's.
WriteResult AddWordToList(Store &store, std::int32_t id, std::int32_t word);
// Removes the first occurrence of the word.
WriteResult RemoveWordFromList(Store &store, std::int32_t id, std::int32_t word);
// Removes every occurrence of these words from every registered word file but skipList, each
// file replaced once, with one sync for all.
WriteResult RemoveMembersEverywhere(Store &store, const std::unordered_set<std::int32_t> &words, std::int32_t skipList);
WriteResult SetExerciseAlone(Store &store, std::int32_t id, std::int32_t value);
WriteResult ClearCompletedCount(Store &store, std::int32_t id);
// Counts the completed members; writes the header only when the count changed.
WriteResult RecountCompleted(Store &store, std::int32_t id);
WriteResult RecountCompletedWherever(Store &store, std::int32_t word);

// What deleting a word file asks of the windows: the question (yes deletes; its check box ticked
// deletes the members everywhere too) and a progress dialogue for long deletions.
struct DeleteListUi {
    std::function<MessageAnswer(const std::string &question, const std::string &checkBoxText)> ask;
    std::function<void(const std::string &title, int total)> beginProgress;
    std::function<void(int step)> advanceProgress;
    std::function<void()> endProgress;
};

extern const char *const DeleteListQuestion;
extern const char *const DeleteListCheckBoxText;

// Removes the word file at position in the registry; with the box ticked (or ask 0) its
// members are deleted everywhere, otherwise they lose one membership. deleted says whether it was.
WriteResult DeleteList(Store &store, int position, bool ask, const DeleteListUi &ui, bool &deleted);

// Reads the registry file into memory again, without readmitting anything (after a batch commit).
void ReloadListRegistry(Store &store);
