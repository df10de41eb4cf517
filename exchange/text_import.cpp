/*
 * Reads a tab-delimited list whole, then hands its rows as new records to a WordFileImport, whose
 * Commit finishes the word file. TextListProblem stands between the two: a list with any status
 * but Ready ends the import with a message before progress begins or a target exists. Skipped
 * lines do not stop an import; they are counted in the result.
 */
#include "text_import.h"

#include "byte_source.h"
#include "exchange_messages.h"
#include "text_field.h"

#include <algorithm>

namespace exchange {
namespace {

constexpr std::size_t SkippedShown = 5;

// The word file's name: the title without its extension.
std::u16string ListNameFromTitle(const std::string &title)
{
    std::u16string name = FromUtf8(title);
    // Only a real extension goes, whatever its length; a name without one stays whole.
    const std::size_t dot = name.rfind(u'.');
    // Cuts at the last dot, so "unit.1.txt" becomes "unit.1"; a leading dot is kept, as cutting
    // there would leave an empty name.
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

WordRecord RecordFromRow(const TextListRow &row)
{
    WordRecord r;
    // The new word starts out as a member of one list, the one being imported.
    r.ListCount = 1;
    r.HasSound = 0;
    r.WordType = -1;
    r.SetWord(row.word);
    r.SetMeaning(row.meaning);
    r.SetExample(row.example);
    return r;
}

}  // namespace

std::string TextListProblem(const std::string &path, const TextList &list)
{
    switch (list.status) {
    case TextList::Status::Ready: return {};
    case TextList::Status::CannotOpen: return TextCannotOpenMessage(path, list.why);
    case TextList::Status::NotUnicode: return AboutFile(path, TextNotUnicodeMessage);
    case TextList::Status::NoColumns: return AboutFile(path, TextNoColumnsMessage);
    // Leaves the switch for the code below, which tells a file without any words from one whose
    // lines were all skipped.
    case TextList::Status::NothingImportable: break;
    }
    if (list.skipped.empty()) return NothingToImportMessage(path, "it has no lines with words");
    const SkippedLine &first = list.skipped.front();
    return NothingToImportMessage(path, "all " + std::to_string(list.skipped.size()) +
                                            " lines with text were skipped, the first (line " +
                                            std::to_string(first.line) + ") for " + first.reason);
}

ImportResult ImportTextFile(Store &store, const std::string &path, const std::string &title,
                            const ImportOptions &options, const ExchangeCallbacks &callbacks,
                            const TextListChoices &choices)
{
    const TextList list = ReadTextList(path, choices);
    if (const std::string problem = TextListProblem(path, list); !problem.empty()) {
        callbacks.Message(problem);
        return {};
    }
    // The size only scales the progress. If the file cannot be opened again here, the steps stay 0
    // and the import still runs.
    std::uint64_t size = 0;
    if (auto file = FileSource::Open(path)) size = file->Size();
    const auto steps = static_cast<int>(std::min<std::uint64_t>(size / 2, INT32_MAX));
    callbacks.Begin(ImportingTextTitle, steps);

    WordFileImport target(store, ListNameFromTitle(title), 0, options, DuplicateFields::WordAndMeaning);
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        target.Add(RecordFromRow(list.rows[i]));
        // Multiplied in 64 bits, since steps times rows can pass the range of int. With 500 steps
        // and 4 rows the progress goes 125, 250, 375, 500.
        callbacks.Advance(static_cast<int>(static_cast<std::uint64_t>(steps) * (i + 1) / list.rows.size()));
    }
    callbacks.Advance(steps);
    // A write that failed is reported by Commit; nothing was a duplicate for that.
    if (target.Created() == 0 && !target.Failed()) callbacks.Message(AboutFile(path, TextNoWordsAddedMessage));
    // Lines skipped as duplicates still count towards the size; the batch keeps it within the members.
    const auto windowSize =
        std::min<std::size_t>(list.rows.size(), static_cast<std::size_t>(std::max(options.initialWindowSize, 0)));
    // Commit is called even when no word was created, then with -1 in place of a window size.
    // Otherwise 30 rows and an option of 50 give 30.
    ImportResult result = target.Commit(target.Created() == 0 ? -1 : static_cast<std::int32_t>(windowSize), callbacks);
    result.skippedLines = list.skipped.size();
    // Keeps at most the first five skipped lines as samples, while skippedLines holds the full
    // count: 12 skipped lines give 12 and five samples.
    result.firstSkipped.assign(list.skipped.begin(), list.skipped.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                                SkippedShown, list.skipped.size())));
    // Ends the progress only after Commit, which is given the same callbacks.
    callbacks.End();
    return result;
}

}  // namespace exchange
