#pragma once
// The Learning List Manager's rules without a window: which rows it lists, and putting words into
// one word file's learning list and taking them out by hand. A word's place in the learning list
// is shared by every word file holding it, so every holder's WindowCount moves with it.
#include "message_answer.h"
#include "word_rows.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Store;

namespace manage {

struct ListedMember {
    int member = 0;  // position in the word file's members
    std::int32_t wordId = 0;
};

// The members in the learning list, in member order, by the members' learning states.
std::vector<ListedMember> LearningListMembers(const std::vector<std::int32_t> &members,
                                              const std::vector<std::int32_t> &states);
// The same read from the word file (the learning states alone).
std::vector<ListedMember> LearningListMembers(Store &store, std::int32_t listId);
// The row of a word in the learning list: grey when completed, else blue.
WordRow LearningListRow(const WordRecord &record);

inline constexpr const char *AlreadyInListMessage =
    "The selected word is already on the Learning List for this Word File.\nDuplicate words cannot be added.";
inline constexpr const char *CompletedWordQuestion = "This word has previously been successfully completed.\nIts "
                                                     "exercise scores need to be reset to 'incomplete' before\n"
                                                     "adding it to the Learning List?\n\nWould you like to proceed?";

struct AddWordsUi {
    // A notice with OK only.
    std::function<void(const char *text)> tell;
    // The completed-word question; yes, or not shown, agrees.
    std::function<MessageAnswer(const char *question)> ask;
};

// Puts the words into the learning list in order, whatever its size. A word already there is only
// told about; a completed word needs a yes, which clears its exercise flags, and a no stops the
// words after it too. Returns the indices (into words) of the words put in.
std::vector<std::size_t> AddWordsToLearningList(Store &store, const std::vector<std::int32_t> &words,
                                                const AddWordsUi &ui);

// Takes the words out of the learning list, the last first; they wait again. A word no longer in
// the list (it came twice) is passed over. Returns how many left.
int RemoveWordsFromLearningList(Store &store, const std::vector<std::int32_t> &words);

}  // namespace manage
