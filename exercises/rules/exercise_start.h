#pragma once
// The checks every drill exercise makes when it starts, and how a start that cannot go on hands
// back to the main window or the chain.
#include "list_header.h"

#include <cstdint>
#include <vector>

struct Store;

namespace exercises {

// The word file an exercise runs on, as read at its start.
struct ExerciseWordFile {
    std::int32_t id = -1;
    ListHeader header;
    std::vector<std::int32_t> members;
};

// Puts the main window into its busy state and reads the word file. False when the exercise must
// not open: the word file cannot be read, or its learning list is empty (alone, the learner is
// told the list is passed); it has then handed back (HandBack).
bool BeginStart(Store &store, std::int32_t wordFileId, bool standalone, ExerciseWordFile &file);
// BeginStart without the learning-list check, for an exercise that also runs on a word file whose
// learning list is switched off: false only when the word file cannot be read.
bool BeginStartAnyList(Store &store, std::int32_t wordFileId, bool standalone, ExerciseWordFile &file);

// The members in the learning list, in word-file order; with excludeCompleted those already
// answered right in this exercise (ExerciseDone[doneSlot] 1) are left out.
std::vector<std::int32_t> LearningListWords(Store &store, const std::vector<std::int32_t> &members, int doneSlot,
                                            bool excludeCompleted);

// The check after BeginStart: false, after telling the learner alone that the learning
// list is answered and handing back, when there is none.
bool HaveCandidates(Store &store, const std::vector<std::int32_t> &candidates, bool standalone);

// Ends a start that found nothing to do: the main window is usable again and, in a chain, the
// next exercise starts.
void HandBack(Store &store, bool standalone);
// Ends a start after which the chain cannot go on: the main window is usable again and the chain
// is ended as its close button would.
void StopChain(Store &store, bool standalone);

// The asking order: for i = 0 .. n-1 entry i changes place with a random entry.
void ShuffleOrder(std::vector<std::int32_t> &order);

}  // namespace exercises
