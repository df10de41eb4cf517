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

bool BeginStart(std::int32_t wordFileId, bool standalone, ExerciseWordFile &file)
{
    if (!BeginStartAnyList(wordFileId, standalone, file)) return false;
    if (file.header.WindowCount == 0) {
        if (standalone) ShowListPassedMessage(CurrentStore());
        HandBack(standalone);
        return false;
    }
    return true;
}

bool BeginStartAnyList(std::int32_t wordFileId, bool standalone, ExerciseWordFile &file)
{
    SetMainEnabled(false);
    file.id = wordFileId;
    if (!ReadListHeader(CurrentStore(), wordFileId, file.header)) {
        if (standalone) StoreShowMessage(CurrentStore(), "The word file could not be read.");
        HandBack(standalone);
        return false;
    }
    file.members = ReadListMembers(CurrentStore(), wordFileId);
    return true;
}

std::vector<std::int32_t> LearningListWords(const std::vector<std::int32_t> &members, int doneSlot,
                                            bool excludeCompleted)
{
    std::vector<std::int32_t> words;
    for (const std::int32_t id : members) {
        const WordRecord r = ReadWord(CurrentStore(), id);
        if (r.LearningState != StateInWindow) continue;
        if (excludeCompleted && r.ExerciseDone[static_cast<std::size_t>(doneSlot)] == 1) continue;
        words.push_back(id);
    }
    return words;
}

bool HaveCandidates(const std::vector<std::int32_t> &candidates, bool standalone)
{
    if (!candidates.empty()) return true;
    if (standalone) ShowWindowAnsweredMessage(CurrentStore());
    HandBack(standalone);
    return false;
}

void HandBack(bool standalone)
{
    SetMainEnabled(true);
    if (!standalone) RunNextExercise();
}

void StopChain(bool standalone)
{
    SetMainEnabled(true);
    if (!standalone) EndExerciseSequence();
}

void ShuffleOrder(std::vector<std::int32_t> &order)
{
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < n; ++i) {
        const int r = RandomIndexBelow(n);
        if (r != i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(r)]);
    }
}

}  // namespace exercises
