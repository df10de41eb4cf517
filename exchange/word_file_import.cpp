/*
 * Collects records into a batch that becomes a new word file, and words the result for the
 * learner. The caller runs Add for each record and then Commit once; Add counts duplicates and
 * adoptions, and a failed write is kept in failure_, which stops further new words. Commit reports
 * that failure, or saves the batch, records the import and last makes the missing recordings.
 * ImportSummary turns the finished ImportResult into text.
 */
#include "word_file_import.h"

#include "exchange_messages.h"
#include "store.h"
#include "text_field.h"
#include "word_files.h"
#include "speak_words.h"
#include "study_history.h"

namespace exchange {

WordFileImport::WordFileImport(std::u16string_view name, std::int32_t exerciseAlone, const ImportOptions &options,
                               DuplicateFields mode2Fields)
    : batch_(CurrentStore(), name, 0, exerciseAlone), adoptOrphans_(options.adoptOrphans),
      makeRecordings_(options.makeRecordings)
{
    // index_ stays null for ImportAllWords, and Add then takes records without a duplicate test.
    if (options.duplicateMode == ExcludeWordDuplicates)
        index_ = std::make_unique<DuplicateIndex>(DuplicateFields::Word);
    else if (options.duplicateMode == ExcludeAllFieldDuplicates)
        index_ = std::make_unique<DuplicateIndex>(mode2Fields);
}

std::optional<std::int32_t> WordFileImport::Add(const WordRecord &record)
{
    if (index_) {
        if (DuplicateIndex::Entry *e = index_->FirstDuplicate(record)) {
            ++duplicates_;
            if (adoptOrphans_ && e->listCount == 0) {
                batch_.AddInstalledWord(e->id);
                // Marks the word as belonging to a word file, so a further duplicate of it is not
                // put in again: an orphan met three times gives 3 duplicates and 1 adopted.
                e->listCount = 1;
                ++adopted_;
            }
            return std::nullopt;
        }
    }
    // failure_ tests true while nothing has failed. Duplicates are still counted after a failure,
    // but no new word is written.
    if (!failure_) return std::nullopt;
    std::int32_t id = 0;
    if (auto added = batch_.AddNewWord(record, id); !added) {
        Fail(std::move(added));
        return std::nullopt;
    }
    // Makes a later record of the same file count as a duplicate of this one.
    if (index_) index_->Add(record, id);
    return id;
}

void WordFileImport::Fail(WriteResult failure)
{
    // The first failure is the one kept, and a successful result changes nothing, so Commit can
    // hand over the batch's result untested.
    if (failure_ && !failure) failure_ = std::move(failure);
}

ImportResult WordFileImport::Commit(std::int32_t windowSize, const ExchangeCallbacks &callbacks)
{
    ImportResult result;
    result.created = batch_.NewWordCount();
    result.duplicates = duplicates_;
    result.adopted = adopted_;
    std::int32_t listId = 0;
    if (failure_) Fail(batch_.Commit(windowSize, listId));
    result.listId = listId;
    result.imported = failure_.Ok();
    if (!result.imported) {
        result.created = 0;
        result.failure = failure_;
        callbacks.Message(failure_.Message() + "\n" + SaveFailedMessage);
        return result;
    }
    // From here the word file exists; a problem with the recordings below is told to the learner
    // but leaves the import standing.
    RecordImport(CurrentStore(), result.listId, batch_.NewWordIds());
    ListHeader h;
    if (ReadListHeader(CurrentStore(), result.listId, h)) result.listName = h.Name();
    if (makeRecordings_) result.spoken = MakeRecordings(callbacks);
    return result;
}

std::size_t WordFileImport::MakeRecordings(const ExchangeCallbacks &callbacks) const
{
    // Only the words this import created; a recording the file carried is kept.
    std::vector<std::int32_t> without;
    for (const std::int32_t id : batch_.NewWordIds())
        if (!speech::HasRecording(id)) without.push_back(id);
    // Returns before Begin so that no empty progress dialogue appears.
    if (without.empty()) return 0;
    callbacks.Begin(MakingRecordingsTitle, static_cast<int>(without.size()));
    const speech::SpeakCounts counts =
        speech::SpeakWords(without, false, [&](std::size_t done) { callbacks.Advance(static_cast<int>(done)); });
    if (!counts.problem.empty())
        callbacks.Message(counts.problem + "\nThe words were imported; the rest of them have no recording.");
    return counts.spoken;
}

std::string ImportSummary(const std::string &file, const ImportResult &r)
{
    std::string text = "\"" + file + "\" was imported as the word file \"" + ToUtf8(r.listName) + "\":\n" +
                       std::to_string(r.created) + (r.created == 1 ? " new word" : " new words");
    if (r.duplicates > 0) {
        text += ", " + std::to_string(r.duplicates) + (r.duplicates == 1 ? " duplicate" : " duplicates") + " skipped";
        if (r.adopted > 0) text += " (" + std::to_string(r.adopted) + " of them put in from no word file)";
    }
    text += ".";
    if (r.skippedLines > 0) {
        text += "\n" + std::to_string(r.skippedLines) + (r.skippedLines == 1 ? " line" : " lines") + " skipped:";
        for (std::size_t i = 0; i < r.firstSkipped.size(); ++i)
            text += (i ? ", line " : " line ") + std::to_string(r.firstSkipped[i].line) + " (" +
                    r.firstSkipped[i].reason + ")";
        // firstSkipped holds only the first lines: 7 skipped with 3 listed ends in "and 4 more".
        // The comparison also keeps the unsigned subtraction from wrapping.
        if (r.skippedLines > r.firstSkipped.size())
            text += " and " + std::to_string(r.skippedLines - r.firstSkipped.size()) + " more";
        text += ".";
    }
    if (r.recordings > 0 || r.unusable > 0) {
        text += "\n" + std::to_string(r.recordings) + (r.recordings == 1 ? " recording" : " recordings") + " installed";
        if (r.unusable > 0)
            text += ", " + std::to_string(r.unusable) + " could not be used (those words have no recording)";
        text += ".";
    }
    if (r.spoken > 0)
        text += "\n" + std::to_string(r.spoken) + (r.spoken == 1 ? " recording" : " recordings") +
                " made by the German voice.";
    return text;
}

}  // namespace exchange
