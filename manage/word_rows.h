#pragma once
// The rows the managers list for a word file's words, and the resets they offer, without windows.
#include "word_record.h"
#include "write_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Store;

namespace manage {

// Row colours of the managers' word lists.
enum RowColour { ColourCompleted = 1, ColourWaiting = 2, ColourInWindow = 3 };

struct WordRow {
    std::int32_t wordId = 0;
    std::u16string first;   // Word
    std::u16string second;  // Meaning, or Example when the second column shows examples
    int colour = ColourInWindow;
};

enum WordFilter { AllWords = 0, LearningListWords = 1 };

// The identifier of the word file at a position of the list registry, or -1.
std::int32_t ListAtPosition(Store &store, int position);

// The Word File Manager's words: every member, or only those in the learning list (read by their
// learning state alone), in member order.
std::vector<std::int32_t> WordFileWords(Store &store, std::int32_t listId, int filter);
// The Word File Manager's row of a word and its rows, one per WordFileWords word.
WordRow WordFileRow(const WordRecord &record, int filter, bool exampleColumn);
std::vector<WordRow> WordFileRows(Store &store, std::int32_t listId, int filter, bool exampleColumn);
// The member word manager's row of a word and its rows: every member in member order.
WordRow MemberRow(const WordRecord &record, bool exampleColumn);
std::vector<WordRow> MemberRows(Store &store, std::int32_t listId, bool exampleColumn);
WordRow RowOf(const WordRecord &record, bool exampleColumn, int colour);
// The member manager's colour of a word: completed, waiting after completion, or learning.
int MemberColour(const WordRecord &record);

// Clears every member's scores and exercise flags, refills the learning list from the first
// members and keeps every word file's completed count right. progress(k) after the k-th member.
WriteResult ResetWordFile(Store &store, std::int32_t listId, const std::function<void(int done)> &progress);
// Clears a word's exercise flags (not its counts); word files holding a completed word count it no longer.
WriteResult ResetWordFlags(Store &store, std::int32_t wordId);

}  // namespace manage
