/*
 * Reads the word file an exercise starts on, selects the words it can ask and shuffles them.
 * BeginStart fills the ExerciseWordFile, LearningListWords filters its members, and HaveCandidates
 * checks that something is left. When one of the checks returns false it has already handed back,
 * so the caller must only return and not hand back again.
 */
#include "exercise_start.h"

#include "exercise_host.h"
#include "exercise_random.h"
#include "learning_list.h"
#include "store.h"
#include "store_host.h"
#include "word_files.h"
#include "words.h"

#include <utility>

namespace exercises {

bool BeginStart(Store &store, std::int32_t wordFileId, bool standalone, ExerciseWordFile &file)
{
    if (!BeginStartAnyList(store, wordFileId, standalone, file)) return false;
    if (file.header.WindowCount == 0) {
        if (standalone) ShowListPassedMessage(store);
        HandBack(store, standalone);
        return false;
    }
    return true;
}

bool BeginStartAnyList(Store &store, std::int32_t wordFileId, bool standalone, ExerciseWordFile &file)
{
    // Disabled before the first read, so a start that fails from here on must go through HandBack
    // or StopChain to make the window usable again.
    SetMainEnabled(false);
    file.id = wordFileId;
    if (!ReadListHeader(store, wordFileId, file.header)) {
        if (standalone) StoreShowMessage(store, "The word file could not be read.");
        HandBack(store, standalone);
        return false;
    }
    file.members = ReadListMembers(store, wordFileId);
    return true;
}

std::vector<std::int32_t> LearningListWords(Store &store, const std::vector<std::int32_t> &members, int doneSlot,
                                            bool excludeCompleted)
{
    std::vector<std::int32_t> words;
    for (const std::int32_t id : members) {
        const WordRecord r = ReadWord(store, id);
        if (r.LearningState != StateInWindow) continue;
        if (excludeCompleted && r.ExerciseDone[static_cast<std::size_t>(doneSlot)] == 1) continue;
        words.push_back(id);
    }
    return words;
}

bool HaveCandidates(Store &store, const std::vector<std::int32_t> &candidates, bool standalone)
{
    if (!candidates.empty()) return true;
    if (standalone) ShowWindowAnsweredMessage(store);
    HandBack(store, standalone);
    return false;
}

void HandBack(Store &store, bool standalone)
{
    // Enabling comes first because the next exercise's start disables the window again; in the
    // other order it would be usable under an open exercise.
    SetMainEnabled(true);
    if (!standalone) RunNextExercise(store);
}

void StopChain(Store &store, bool standalone)
{
    SetMainEnabled(true);
    if (!standalone) EndExerciseSequence(store);
}

void ShuffleOrder(std::vector<std::int32_t> &order)
{
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < n; ++i) {
        // Drawn from the whole list, so an entry may move more than once; swapping keeps
        // duplicates and loses nothing.
        const int r = RandomIndexBelow(n);
        if (r != i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(r)]);
    }
}

}  // namespace exercises
