#include "text_import.h"

#include "exchange_messages.h"
#include "text_field.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace exchange {
namespace {

constexpr char16_t Tab = 0x0009;
constexpr char16_t Cr = 0x000D;
constexpr std::size_t CellLimit = 199;

// Reads the file as UTF-16LE units through a buffer.
class UnitReader {
public:
    explicit UnitReader(std::ifstream &in) : in_(in) {}
    bool Next(char16_t &unit)
    {
        if (at_ + 1 >= got_) {
            in_.read(reinterpret_cast<char *>(buffer_.data()), static_cast<std::streamsize>(buffer_.size()));
            got_ = static_cast<std::size_t>(in_.gcount());
            at_ = 0;
            if (got_ < 2) return false;
        }
        unit = static_cast<char16_t>(buffer_[at_] | buffer_[at_ + 1] << 8);
        at_ += 2;
        ++read_;
        return true;
    }
    std::size_t UnitsRead() const { return read_; }

private:
    std::ifstream &in_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(1 << 16);
    std::size_t got_ = 0, at_ = 0, read_ = 0;
};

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
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        callbacks.Message(TextUnableToOpenMessage);
        return {};
    }
    std::uint8_t mark[2] {};
    if (!in.read(reinterpret_cast<char *>(mark), 2) || mark[0] != 0xFF || mark[1] != 0xFE) {
        callbacks.Message(TextNotUnicodeMessage);
        return {};
    }
    {
        UnitReader first(in);
        char16_t unit = 0;
        bool tab = false;
        while (first.Next(unit) && unit != Cr) tab = tab || unit == Tab;
        if (!tab) {
            callbacks.Message(TextNoColumnsMessage);
            return {};
        }
    }
    in.clear();
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(2);
    callbacks.Begin(ImportingTextTitle, static_cast<int>(std::min<std::uint64_t>(fileSize / 2, INT32_MAX)));

    WordFileImport target(ListNameFromTitle(title), 0, options, DuplicateFields::WordAndMeaning);
    std::size_t processed = 0;
    UnitReader reader(in);
    Line line;
    const auto endLine = [&] {
        // Two cells are Word and Meaning; three are Word, Example and Meaning as the export writes them.
        if (line.tabs == 1 || line.tabs == 2) {
            target.Add(RecordFromLine(line));
            ++processed;
            callbacks.Advance(static_cast<int>(std::min<std::size_t>(reader.UnitsRead(), INT32_MAX)));
        }
        line = Line {};
    };
    char16_t unit = 0;
    bool pending = false;  // units read since the last line end
    while (reader.Next(unit)) {
        if (unit == Cr) {
            char16_t lf = 0;
            reader.Next(lf);
            endLine();
            pending = false;
            continue;
        }
        pending = true;
        if (unit == Tab) line.Tab();
        else line.Add(unit);
    }
    // The last line counts even without CR LF.
    if (pending) endLine();

    if (target.Created() == 0) callbacks.Message(TextNoWordsAddedMessage);
    // Lines skipped as duplicates still count towards the size; the batch keeps it within the members.
    const auto size = std::min<std::size_t>(processed, static_cast<std::size_t>(std::max(options.initialWindowSize, 0)));
    const ImportResult result = target.Commit(target.Created() == 0 ? -1 : static_cast<std::int32_t>(size), callbacks);
    callbacks.End();
    return result;
}

}  // namespace exchange
