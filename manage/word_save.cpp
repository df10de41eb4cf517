/*
 * Checks a word form and writes it to the store as a new or changed word. Both saves lay the form
 * over a base record with ApplyWordForm and hand the result back through saved; neither calls
 * CheckWordForm, so the caller has to do that first.
 */
#include "word_save.h"

#include "data_root.h"
#include "learning_list.h"
#include "store.h"
#include "words.h"
#include "binary_io.h"

#include <cstdio>

namespace manage {

std::optional<std::string> CheckWordForm(const WordForm &form)
{
    if (form.word.empty()) return NoWordMessage;
    if (form.type == TypeOther && form.otherType.empty()) return OtherTypeMessage;
    return std::nullopt;
}

WordRecord ApplyWordForm(WordRecord base, const WordForm &form)
{
    base.EditorMark = 1;
    base.EditorCode = 129;
    base.SetWord(form.word);
    base.SetMeaning(form.meaning);
    base.WordType = form.type;
    // With another type the base's description stays as it was.
    if (form.type == TypeOther) base.SetDescription(form.otherType);
    base.HasSound = form.hasSound ? 1 : 0;
    return base;
}

WriteResult CreateWordFromForm(const WordForm &form, std::int32_t listId, WordRecord &saved)
{
    WordRecord fresh;
    fresh.ListCount = listId != -1 ? 1 : 0;
    fresh.WindowProgress = 0;
    fresh.LearningState = StateWaiting;
    const WordRecord record = ApplyWordForm(fresh, form);
    std::int32_t id = 0;
    WriteResult written = CreateWord(CurrentStore(), record, listId, id);
    // Admission needs the new word's id and a word file, so it is skipped after a failed create or
    // for -1.
    if (written && listId != -1) written = AdmitNewWord(CurrentStore(), listId, id);
    // A word whose record was written is there (the repair mends what a later failure left).
    if (id != 0) saved = ReadWord(CurrentStore(), id);
    return written;
}

WriteResult UpdateWordFromForm(const WordForm &form, std::int32_t wordId, WordRecord &saved)
{
    // The stored record, so scores changed since the window opened are kept.
    const WordRecord record = ApplyWordForm(ReadWord(CurrentStore(), wordId), form);
    if (auto written = WriteWord(CurrentStore(), record, wordId); !written) return written;
    // Set before the recording is removed, so the caller has the stored record even when that
    // removal fails.
    saved = record;
    if (!record.HasSound) return binio::RemoveFile(RecordingPath(CurrentStore(), wordId, false));
    return {};
}

}  // namespace manage
