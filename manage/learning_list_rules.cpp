/*
 * Decides which members count as being in the learning list and carries out moves into and out of
 * it. A move rewrites the word's record and then adjusts the counts of the word files holding that
 * word, found through a membership index built once per call. The first failure the store reports
 * ends the run, and words handled before it stay moved.
 */
#include "learning_list_rules.h"

#include "learning_list.h"
#include "store.h"
#include "word_files.h"
#include "words.h"
#include "store_host.h"

namespace manage {

// Keeps the member's position beside its id: members {10, 20, 30} with the first and last in the
// window give {0, 10} and {2, 30}. The loop stops at the shorter of the two vectors.
std::vector<ListedMember> LearningListMembers(const std::vector<std::int32_t> &members,
                                              const std::vector<std::int32_t> &states)
{
    std::vector<ListedMember> listed;
    for (std::size_t k = 0; k < members.size() && k < states.size(); ++k)
        if (states[k] == StateInWindow) listed.push_back({static_cast<int>(k), members[k]});
    return listed;
}

std::vector<ListedMember> LearningListMembers(std::int32_t listId)
{
    const std::vector<std::int32_t> members = ReadListMembers(CurrentStore(), listId);
    std::vector<std::int32_t> states;
    states.reserve(members.size());
    for (const std::int32_t word : members) states.push_back(ReadLearningState(CurrentStore(), word));
    return LearningListMembers(members, states);
}

WordRow LearningListRow(const WordRecord &r)
{
    return RowOf(r, false, r.IsCompleted() ? ColourCompleted : ColourInWindow);
}

std::vector<std::size_t> AddWordsToLearningList(const std::vector<std::int32_t> &words, const AddWordsUi &ui)
{
    std::vector<std::size_t> added;
    MembershipIndex holders(CurrentStore());  // no membership changes here
    for (std::size_t k = 0; k < words.size(); ++k) {
        // Read afresh in each pass, so a word given twice is found in the list the second time and
        // told about, not counted twice.
        WordRecord r = ReadWord(CurrentStore(), words[k]);
        if (r.LearningState == StateInWindow) {
            ui.tell(AlreadyInListMessage);
            continue;
        }
        const bool clearFlags = r.IsCompleted();
        if (clearFlags) {
            if (!ui.ask(CompletedWordQuestion).Agreed()) break;
            r.ExerciseDone.fill(0);
        }
        // WindowProgress stays: it counts the word's progress whenever it is in the list.
        r.LearningState = StateInWindow;
        const Holding &holding = holders.For(words[k]);
        WriteResult written =
            Then(WriteWord(CurrentStore(), r, words[k]), [&] { return CountWindowEntry(CurrentStore(), holding, -1); });
        // Clearing the flags makes the word incomplete in every holder, so their completed counts
        // are redone; after a failure the remaining holders are skipped.
        if (clearFlags)
            for (const auto &[listId, times] : holding)
                if (written) written = RecountCompleted(CurrentStore(), listId);
        // A failed write is told once and ends the move.
        if (!StoreReport(CurrentStore(), written)) break;
        added.push_back(k);
    }
    return added;
}

int RemoveWordsFromLearningList(const std::vector<std::int32_t> &words)
{
    int removed = 0;
    MembershipIndex holders(CurrentStore());
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        WordRecord r = ReadWord(CurrentStore(), *word);
        if (r.LearningState != StateInWindow) continue;
        r.LearningState = StateWaiting;
        // With words {4, 7, 9} and a failure at 7, word 9 is already out, 4 is untouched and the
        // result is 1.
        if (!StoreReport(CurrentStore(), Then(WriteWord(CurrentStore(), r, *word),
                                              [&] { return CountWindowExit(CurrentStore(), holders.For(*word), -1); })))
            break;
        ++removed;
    }
    return removed;
}

}  // namespace manage
