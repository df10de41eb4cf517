/*
 * Turns stored words into coloured rows for the managers' lists and carries out their two resets.
 * For rows, member ids come from the store, each id is read into a record, and RowOf picks the
 * second column while its caller picks the colour. The resets change the words first and then
 * correct the counts in word file headers, stopping at the first write that fails and returning
 * its result.
 */
#include "word_rows.h"

#include "binary_io.h"
#include "data_root.h"
#include "learning_list.h"
#include "store.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace manage {

std::int32_t ListAtPosition(int position)
{
    const auto &ids = ListIds(CurrentStore());
    return position >= 0 && static_cast<std::size_t>(position) < ids.size() ? ids[static_cast<std::size_t>(position)]
                                                                            : -1;
}

WordRow RowOf(const WordRecord &record, bool exampleColumn, int colour)
{
    return {record.WordId, record.WordText(), exampleColumn ? record.ExampleText() : record.MeaningText(), colour};
}

// IsCompleted is asked first because it wins over the learning state. A word that fails it but
// whose state counts as completed is waiting, and whatever is left is shown as learning.
int MemberColour(const WordRecord &record)
{
    if (record.IsCompleted()) return ColourCompleted;
    return IsCompletedState(record.LearningState) ? ColourWaiting : ColourInWindow;
}

std::vector<std::int32_t> WordFileWords(std::int32_t listId, int filter)
{
    std::vector<std::int32_t> words = ReadListMembers(CurrentStore(), listId);
    // The words that stay keep their order; a filter value other than LearningListWords leaves the
    // list whole.
    if (filter == LearningListWords)
        std::erase_if(words, [](std::int32_t id) { return ReadLearningState(CurrentStore(), id) != StateInWindow; });
    return words;
}

WordRow WordFileRow(const WordRecord &r, int filter, bool exampleColumn)
{
    if (filter == LearningListWords) return RowOf(r, exampleColumn, ColourInWindow);
    const bool inWindow = r.LearningState == StateInWindow;
    // A completed word gets ColourCompleted even while its state is StateInWindow.
    return RowOf(r, exampleColumn, r.IsCompleted() ? ColourCompleted : inWindow ? ColourInWindow : ColourWaiting);
}

std::vector<WordRow> WordFileRows(std::int32_t listId, int filter, bool exampleColumn)
{
    std::vector<WordRow> rows;
    for (const std::int32_t id : WordFileWords(listId, filter))
        rows.push_back(WordFileRow(ReadWord(CurrentStore(), id), filter, exampleColumn));
    return rows;
}

WordRow MemberRow(const WordRecord &record, bool exampleColumn)
{
    return RowOf(record, exampleColumn, MemberColour(record));
}

std::vector<WordRow> MemberRows(std::int32_t listId, bool exampleColumn)
{
    std::vector<WordRow> rows;
    for (const std::int32_t id : ReadListMembers(CurrentStore(), listId))
        rows.push_back(MemberRow(ReadWord(CurrentStore(), id), exampleColumn));
    return rows;
}

namespace {

// Each word file counts as many completed words less as it is told: the words it held that are no
// longer completed. Nothing but the headers is read.
WriteResult DropCompletedCounts(const Holding &drops)
{
    for (const auto &[listId, times] : drops) {
        ListHeader h;
        if (!ReadListHeader(CurrentStore(), listId, h)) continue;
        // Held at zero, so a count of 3 told to drop 5 becomes 0 and not -2.
        h.CompletedCount = std::max(h.CompletedCount - times, 0);
        if (auto w = WriteListHeader(CurrentStore(), listId, h); !w) return w;
    }
    return {};
}

}  // namespace

WriteResult ResetWordFile(std::int32_t listId, const std::function<void(int done)> &progress)
{
    ListHeader h;
    // Without a readable header there is nothing to reset, which counts as success; progress is
    // then never called.
    if (!ReadListHeader(CurrentStore(), listId, h)) return {};
    // Redone as a whole after a crash (the start-up check mends the counts): one sync at the end.
    binio::DeferredSyncs once(DataRoot(CurrentStore()));
    const std::vector<std::int32_t> members = ReadListMembers(CurrentStore(), listId);
    MembershipIndex holders(CurrentStore());                // no membership changes here
    std::unordered_map<std::int32_t, std::int32_t> states;  // every member waits afterwards
    std::map<std::int32_t, int> completedDrop;              // other word files: completed words they lose
    // Each word is read and written once: scores, exercise flags and learning-list progress go.
    for (std::size_t k = 0; k < members.size(); ++k) {
        const std::int32_t word = members[k];
        // emplace succeeds only on a word's first turn. With members 5, 9, 5 the third turn leaves
        // word 5 alone, so its counts drop once, but progress still gets 3.
        if (states.emplace(word, StateWaiting).second) {
            WordRecord r = ReadWord(CurrentStore(), word);
            // Both answers are taken before the record is cleared, as the counts below depend on
            // the old state.
            const bool wasInWindow = r.LearningState == StateInWindow;
            const bool wasCompleted = r.IsCompleted();
            r.CorrectCount.fill(0);
            r.AskedCount.fill(0);
            r.ExerciseDone.fill(0);
            r.LearningState = StateWaiting;
            r.WindowProgress = 0;
            if (auto w = WriteWord(CurrentStore(), r, word); !w) return w;
            const Holding &holding = holders.For(word);
            if (wasInWindow)
                if (auto w = CountWindowExit(CurrentStore(), holding, listId); !w) return w;
            if (wasCompleted)
                for (const auto &[other, times] : holding)
                    if (other != listId) completedDrop[other] += times;
        }
        if (progress) progress(static_cast<int>(k + 1));
    }
    if (auto w = DropCompletedCounts(Holding(completedDrop.begin(), completedDrop.end())); !w) return w;
    // Both counts are stored as zero before SetWindowSize refills the learning list.
    h.WindowCount = 0;
    h.CompletedCount = 0;
    if (auto w = WriteListHeader(CurrentStore(), listId, h); !w) return w;
    // The learning list refills from the first members; a word file may hold fewer than its size.
    std::int32_t size = 0;
    // A window size of 20 over 12 members becomes 12.
    if (auto w = SetWindowSize(CurrentStore(), listId,
                               std::min(h.WindowSize, static_cast<std::int32_t>(members.size())), states, size);
        !w)
        return w;
    // The reset enters the history only once the delayed syncs have succeeded.
    if (auto w = once.Finish(); !w) return w;
    RecordReset(CurrentStore(), listId, members);
    return {};
}

WriteResult ResetWordFlags(std::int32_t wordId)
{
    // Asked before the flags are cleared, since the old answer decides whether the counts drop.
    const bool wasCompleted = ReadWord(CurrentStore(), wordId).IsCompleted();
    if (auto r = SetAllExerciseDone(CurrentStore(), wordId, 0); !r) return r;
    if (wasCompleted) return DropCompletedCounts(ListsHolding(CurrentStore(), wordId));
    return {};
}

}  // namespace manage
