#include "word_rows.h"

#include "binary_io.h"
#include "data_root.h"
#include "learning_list.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

namespace manage {

std::int32_t ListAtPosition(int position)
{
    const auto &ids = ListIds();
    return position >= 0 && static_cast<std::size_t>(position) < ids.size() ? ids[static_cast<std::size_t>(position)] : -1;
}

WordRow RowOf(const WordRecord &record, bool exampleColumn, int colour)
{
    return {record.WordId, record.WordText(), exampleColumn ? record.ExampleText() : record.MeaningText(), colour};
}

int MemberColour(const WordRecord &record)
{
    if (record.IsCompleted()) return ColourCompleted;
    return record.LearningState > 1 ? ColourWaiting : ColourInWindow;
}

std::vector<WordRow> WordFileRows(std::int32_t listId, int filter, bool exampleColumn)
{
    std::vector<WordRow> rows;
    for (const std::int32_t id : ReadListMembers(listId)) {
        const WordRecord r = ReadWord(id);
        const bool inWindow = r.LearningState == StateInWindow;
        if (filter == LearningListWords) {
            if (inWindow) rows.push_back(RowOf(r, exampleColumn, ColourInWindow));
            continue;
        }
        const int colour = r.IsCompleted() ? ColourCompleted : inWindow ? ColourInWindow : ColourWaiting;
        rows.push_back(RowOf(r, exampleColumn, colour));
    }
    return rows;
}

std::vector<WordRow> MemberRows(std::int32_t listId, bool exampleColumn)
{
    std::vector<WordRow> rows;
    for (const std::int32_t id : ReadListMembers(listId)) {
        const WordRecord r = ReadWord(id);
        rows.push_back(RowOf(r, exampleColumn, MemberColour(r)));
    }
    return rows;
}

WriteResult ResetWordFile(std::int32_t listId, const std::function<void(int done)> &progress)
{
    // Redone as a whole after a crash (the start-up check mends the counts): one sync at the end.
    binio::DeferredSyncs once(DataRoot());
    const std::vector<std::int32_t> members = ReadListMembers(listId);
    std::vector<std::int32_t> wereCompleted;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (ReadWord(members[k]).IsCompleted()) wereCompleted.push_back(members[k]);
        if (auto r = Then(ResetWordScores(members[k]), [&] { return SetAllExerciseDone(members[k], 0); }); !r) return r;
        if (progress) progress(static_cast<int>(k + 1));
    }
    std::int32_t size = 0;
    if (auto r = Then(ResetWindow(listId, size), [&] { return ClearCompletedCount(listId); }); !r) return r;
    // Other word files holding a word that is no longer completed count one completed word less.
    for (const std::int32_t word : wereCompleted)
        if (auto r = RecountCompletedWherever(word); !r) return r;
    RecordReset(listId, members);
    return {};
}

WriteResult ResetWordFlags(std::int32_t wordId)
{
    const bool wasCompleted = ReadWord(wordId).IsCompleted();
    if (auto r = SetAllExerciseDone(wordId, 0); !r) return r;
    if (wasCompleted) return RecountCompletedWherever(wordId);
    return {};
}

}  // namespace manage
