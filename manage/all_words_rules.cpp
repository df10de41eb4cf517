/*
 * Turns stored words into rows, picks their colours, and moves words in and out of word files in
 * the store given by CurrentStore(). Each membership change is paired with a change of the word's
 * list count, which StoreRowColour later reads to tell orphans. Both move functions return the
 * words really changed and stop at the first failed write.
 */
#include "all_words_rules.h"

#include "list_header.h"
#include "store.h"
#include "word_files.h"
#include "word_rows.h"
#include "words.h"
#include "store_host.h"

#include <algorithm>

namespace manage {

StoreWordRow StoreRowOf(const WordRecord &record)
{
    return {record.WordId,    record.WordText(),    record.MeaningText(),
            record.ListCount, record.IsCompleted(), record.LearningState};
}

std::vector<StoreWordRow> AllStoreRows()
{
    std::vector<StoreWordRow> rows;
    rows.reserve(WordIds(CurrentStore()).size());
    WordRecord record;
    for (const std::int32_t id : WordIds(CurrentStore())) {
        ReadWord(CurrentStore(), id, record);
        rows.push_back(StoreRowOf(record));
    }
    return rows;
}

int StoreRowColour(const StoreWordRow &row, bool showOrphans)
{
    // The orphan test comes first, so a completed word with a list count of 0 is red while orphans
    // are shown and has the completed colour otherwise.
    if (showOrphans && row.listCount == 0) return ColourOrphan;
    if (row.completed) return ColourCompleted;
    return IsCompletedState(row.learningState) ? ColourWaiting : ColourInWindow;
}

std::vector<Membership> MembershipOf(std::int32_t word)
{
    std::vector<Membership> rows;
    for (const std::int32_t listId : ListIds(CurrentStore())) {
        ListHeader h;
        // A word file whose header cannot be read is left out of the result.
        if (!ReadListHeader(CurrentStore(), listId, h)) continue;
        rows.push_back({listId, h.Name(), IsListMember(CurrentStore(), word, listId)});
    }
    return rows;
}

std::vector<std::int32_t> AddWordsToFile(std::int32_t listId, const std::vector<std::int32_t> &words)
{
    std::vector<std::int32_t> moved;
    for (const std::int32_t word : words) {
        // Skipping members keeps the count right: adding a word twice raises it by one, not two.
        if (IsListMember(CurrentStore(), word, listId)) continue;
        // A failed write is told once and ends the move; the words before it are moved.
        if (!StoreReport(CurrentStore(), Then(AddWordToList(CurrentStore(), listId, word),
                                              [&] { return AdjustListCount(CurrentStore(), word, +1); })))
            break;
        moved.push_back(word);
    }
    return moved;
}

std::vector<std::int32_t> RemoveWordsFromFile(std::int32_t listId, const std::vector<std::int32_t> &words)
{
    std::vector<std::int32_t> moved;
    // Works from the last word to the first, so {3, 5, 8} comes back as {8, 5, 3}.
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (!IsListMember(CurrentStore(), *word, listId)) continue;
        const WriteResult r = Then(Then(RemoveWordFromList(CurrentStore(), listId, *word),
                                        [&] { return AdjustListCount(CurrentStore(), *word, -1); }),
                                   [&] {
                                       // Only a completed word needs the completed recount; for
                                       // others an empty result ends the chain.
                                       return ReadWord(CurrentStore(), *word).IsCompleted()
                                                  ? RecountCompletedWherever(CurrentStore(), *word)
                                                  : WriteResult {};
                                   });
        if (!StoreReport(CurrentStore(), r)) break;
        moved.push_back(*word);
    }
    return moved;
}

}  // namespace manage
