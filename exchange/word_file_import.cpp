#include "word_file_import.h"

#include "exchange_messages.h"
#include "sound/speech/speak_words.h"

namespace exchange {

WordFileImport::WordFileImport(std::u16string_view name, std::int32_t exerciseAlone, const ImportOptions &options,
                               DuplicateFields mode2Fields)
    : batch_(name, 0, exerciseAlone), adoptOrphans_(options.adoptOrphans), makeRecordings_(options.makeRecordings)
{
    if (options.duplicateMode == ExcludeWordDuplicates)
        index_ = std::make_unique<DuplicateIndex>(DuplicateFields::Word);
    else if (options.duplicateMode == ExcludeAllFieldDuplicates)
        index_ = std::make_unique<DuplicateIndex>(mode2Fields);
}

std::optional<std::int32_t> WordFileImport::Add(const WordRecord &record)
{
    if (index_) {
        if (DuplicateIndex::Entry *e = index_->FirstDuplicate(record)) {
            if (adoptOrphans_ && e->listCount == 0) {
                batch_.AddInstalledWord(e->id);
                e->listCount = 1;
            }
            return std::nullopt;
        }
    }
    if (!failure_) return std::nullopt;
    std::int32_t id = 0;
    if (auto added = batch_.AddNewWord(record, id); !added) {
        Fail(std::move(added));
        return std::nullopt;
    }
    if (index_) index_->Add(record, id);
    return id;
}

void WordFileImport::Fail(WriteResult failure)
{
    if (failure_ && !failure) failure_ = std::move(failure);
}

ImportResult WordFileImport::Commit(std::int32_t windowSize, const ExchangeCallbacks &callbacks)
{
    ImportResult result;
    result.created = batch_.NewWordCount();
    std::int32_t listId = 0;
    if (failure_) Fail(batch_.Commit(windowSize, listId));
    result.listId = listId;
    result.imported = failure_.Ok();
    if (!result.imported) {
        result.created = 0;
        result.failure = failure_;
        callbacks.Message(failure_.Message() + "\n" + SaveFailedMessage);
    } else if (makeRecordings_) {
        MakeRecordings(callbacks);
    }
    return result;
}

void WordFileImport::MakeRecordings(const ExchangeCallbacks &callbacks) const
{
    // Only the words this import created; a recording the file carried is kept.
    std::vector<std::int32_t> without;
    for (const std::int32_t id : batch_.NewWordIds())
        if (!speech::HasRecording(id)) without.push_back(id);
    if (without.empty()) return;
    callbacks.Begin(MakingRecordingsTitle, static_cast<int>(without.size()));
    const speech::SpeakCounts counts = speech::SpeakWords(without, false, [&](std::size_t done) { callbacks.Advance(static_cast<int>(done)); });
    if (!counts.problem.empty()) callbacks.Message(counts.problem + "\nThe words were imported; the rest of them have no recording.");
}

}  // namespace exchange
