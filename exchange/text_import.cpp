#include "text_import.h"

#include "exchange_messages.h"
#include "text_field.h"
#include "text_reader.h"

#include <algorithm>
#include <vector>

namespace exchange {
namespace {

constexpr char16_t Tab = 0x0009;
constexpr char16_t Lf = 0x000A;
constexpr char16_t Cr = 0x000D;
constexpr std::size_t CellLimit = 199;

// The word file's name: the title without its extension.
std::u16string ListNameFromTitle(const std::string &title)
{
    std::u16string name = FromUtf8(title);
    // Only a real extension goes, whatever its length; a name without one stays whole.
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

// One line's cells, each kept to its first 199 units; past the third cell only the TABs are counted.
struct Line {
    std::vector<std::u16string> cells {std::u16string()};
    std::size_t tabs = 0;
    void Add(char16_t unit)
    {
        if (tabs < 3 && cells.back().size() < CellLimit) cells.back().push_back(unit);
    }
    void Tab()
    {
        if (++tabs < 3) cells.emplace_back();
    }
};

WordRecord RecordFromLine(const Line &line)
{
    WordRecord r;
    r.ListCount = 1;
    r.HasSound = 0;
    r.WordType = -1;
    r.SetWord(line.cells.front());
    r.SetMeaning(line.cells.back());
    if (line.cells.size() == 3) r.SetExample(line.cells[1]);
    return r;
}

}  // namespace

ImportResult ImportTextFile(const std::string &path, const std::string &title, const ImportOptions &options,
                            const ExchangeCallbacks &callbacks)
{
    TextReader reader(path);
    if (reader.State() == TextReader::Status::CannotOpen) {
        callbacks.Message(TextUnableToOpenMessage);
        return {};
    }
    if (reader.State() == TextReader::Status::NotUnicode) {
        callbacks.Message(TextNotUnicodeMessage);
        return {};
    }
    {
        char16_t unit = 0;
        bool tab = false;
        while (reader.Next(unit) && unit != Cr && unit != Lf) tab = tab || unit == Tab;
        if (!tab) {
            callbacks.Message(TextNoColumnsMessage);
            return {};
        }
    }
    reader.Rewind();
    const auto steps = static_cast<int>(std::min<std::uint64_t>(reader.Size() / 2, INT32_MAX));
    callbacks.Begin(ImportingTextTitle, steps);

    WordFileImport target(ListNameFromTitle(title), 0, options, DuplicateFields::WordAndMeaning);
    std::size_t processed = 0;
    Line line;
    const auto endLine = [&] {
        // Two cells are Word and Meaning; three are Word, Example and Meaning as the export writes them.
        if (line.tabs == 1 || line.tabs == 2) {
            target.Add(RecordFromLine(line));
            ++processed;
            callbacks.Advance(static_cast<int>(std::min<std::uint64_t>(reader.BytesRead() / 2, INT32_MAX)));
        }
        line = Line {};
    };
    // CR LF, LF and a lone CR each end a line; none of them goes into a cell.
    char16_t unit = 0;
    bool afterCr = false;
    bool pending = false;  // characters read since the last line end
    while (reader.Next(unit)) {
        const bool lfOfCrLf = afterCr && unit == Lf;
        afterCr = unit == Cr;
        if (lfOfCrLf) continue;
        if (unit == Cr || unit == Lf) {
            endLine();
            pending = false;
            continue;
        }
        pending = true;
        if (unit == Tab) line.Tab();
        else line.Add(unit);
    }
    // The last line counts even without a line end.
    if (pending) endLine();
    callbacks.Advance(steps);
    if (target.Created() == 0) callbacks.Message(TextNoWordsAddedMessage);
    // Lines skipped as duplicates still count towards the size; the batch keeps it within the members.
    const auto size = std::min<std::size_t>(processed, static_cast<std::size_t>(std::max(options.initialWindowSize, 0)));
    const ImportResult result = target.Commit(target.Created() == 0 ? -1 : static_cast<std::int32_t>(size), callbacks);
    callbacks.End();
    return result;
}

}  // namespace exchange
