#include "word_save.h"

#include "data_root.h"
#include "learning_list.h"
#include "words.h"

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
    if (form.type == TypeOther) base.SetDescription(form.otherType);
    base.HasSound = form.hasSound ? 1 : 0;
    return base;
}

WordRecord CreateWordFromForm(const WordForm &form, std::int32_t listId)
{
    WordRecord fresh;
    fresh.ListCount = listId != -1 ? 1 : 0;
    fresh.WindowProgress = 0;
    fresh.LearningState = StateWaiting;
    WordRecord record = ApplyWordForm(fresh, form);
    record.WordId = CreateWord(record, listId);
    if (listId != -1) AdmitNewWord(listId, record.WordId);
    return ReadWord(record.WordId);
}

WordRecord UpdateWordFromForm(const WordForm &form, std::int32_t wordId)
{
    // The stored record, so scores changed since the window opened are kept.
    const WordRecord record = ApplyWordForm(ReadWord(wordId), form);
    WriteWord(record, wordId);
    if (!record.HasSound) std::remove(RecordingPath(wordId, false).c_str());
    return record;
}

}  // namespace manage
