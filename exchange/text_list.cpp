/*
 * Turns the text of a word list into rows ready for import and a list of the lines that gave none.
 * ReadTextList drives it: the whole file is read into one string, a separator is chosen or
 * detected, and Parser cuts the string into records of trimmed cells. Comments and blank records
 * are dropped before the first remaining record is tested as a header. The roles settled there are
 * then applied by TakeRow to each later record. Failures are reported through the list's status or
 * a row's reason, so a bad row costs only itself.
 */
#include "text_list.h"

#include "text_reader.h"

#include <algorithm>
#include <array>

namespace exchange {
namespace {

constexpr char16_t Tab = u'\t';
constexpr char16_t Lf = u'\n';
constexpr char16_t Cr = u'\r';
constexpr char16_t Quote = u'"';
// Counted in UTF-16 units after the leading blanks are gone; Trimmed applies it.
constexpr std::size_t CellLimit = 199;
constexpr std::size_t LinesLookedAt = 100;
constexpr std::array<char16_t, 3> Delimiters = {Tab, u';', u','};  // the first wins a tie

// Everything up to 0x20 counts, so TAB, CR and LF are blank too. Code that skips blanks before a
// cell must test for the delimiter and line ends itself.
bool IsBlank(char16_t u)
{
    return u <= 0x20 || u == 0xA0 || (u >= 0x2000 && u <= 0x200B) || u == 0x3000 || u == 0xFEFF;
}

std::u16string Trimmed(const std::u16string &s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, std::min(e - b, CellLimit));
}

// Covers ASCII and the Latin-1 capitals, which lie 0x20 below their small letters: Ü (0xDC)
// becomes ü (0xFC). 0xD7 is the multiplication sign and has no small form. Other scripts pass
// unchanged.
std::u16string Lower(std::u16string s)
{
    for (char16_t &u : s)
        if ((u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) u = static_cast<char16_t>(u + 0x20);
    return s;
}

struct Record {
    // The line on which the record starts, even when a quoted cell carries it over several lines.
    std::size_t line = 0;
    bool comment = false;
    std::vector<std::u16string> cells;
    bool Blank() const
    {
        // The cells are already trimmed, so a row of separators and spaces is blank as well. A
        // record without cells also counts as blank.
        return std::all_of(cells.begin(), cells.end(), [](const std::u16string &c) { return c.empty(); });
    }
};

// Splits the text into records; a quoted cell may span lines, which become spaces in it.
class Parser {
public:
    Parser(const std::u16string &text, char16_t delimiter) : text_(text), delimiter_(delimiter) {}

    bool Next(Record &record)
    {
        // A line end at the very end of the text therefore adds no further empty record.
        if (at_ >= text_.size()) return false;
        record = Record {};
        record.line = line_;
        // Only the first unit of a record is tested. A '#' after a space, or at a line start
        // inside a quoted cell, is ordinary text.
        if (text_[at_] == u'#') {
            record.comment = true;
            while (at_ < text_.size() && !AtLineEnd()) ++at_;
            SkipLineEnd();
            return true;
        }
        const std::size_t start = at_, startLine = line_;
        if (!ReadCells(record, true)) {
            // A quote that never closes is an ordinary character after all.
            at_ = start, line_ = startLine;
            record.cells.clear();
            // The second pass takes every quote in this record literally, including those of
            // earlier cells that did close. It cannot fail, and the next record honours quotes
            // again.
            ReadCells(record, false);
        }
        return true;
    }

private:
    bool AtLineEnd() const { return text_[at_] == Cr || text_[at_] == Lf; }

    void SkipLineEnd()
    {
        if (at_ >= text_.size()) return;
        // CR LF counts as one line end, while a lone CR or LF counts as one each. Without this,
        // line numbers would double in files with CR LF.
        if (text_[at_] == Cr && at_ + 1 < text_.size() && text_[at_ + 1] == Lf) ++at_;
        ++at_;
        ++line_;
    }

    // False when a quoted cell reaches the end of the text.
    bool ReadCells(Record &record, bool quotes)
    {
        std::u16string cell;
        while (true) {
            // Looks past blanks for an opening quote without moving at_. If there is none, the
            // blanks are read as part of the cell and trimmed later. The delimiter is excluded
            // because TAB is itself a blank, and skipping it would merge two cells.
            std::size_t lead = at_;
            while (lead < text_.size() && text_[lead] != delimiter_ && IsBlank(text_[lead]) && text_[lead] != Cr &&
                   text_[lead] != Lf)
                ++lead;
            if (quotes && lead < text_.size() && text_[lead] == Quote) {
                at_ = lead + 1;
                if (!ReadQuoted(cell)) return false;
            }
            while (at_ < text_.size() && !AtLineEnd() && text_[at_] != delimiter_) cell.push_back(text_[at_++]);
            // Text between a closing quote and the next delimiter has been appended to the cell,
            // so "ab"c gives abc. Quoted cells are trimmed and cut like the others.
            record.cells.push_back(Trimmed(cell));
            cell.clear();
            if (at_ < text_.size() && text_[at_] == delimiter_) {
                ++at_;
                // A delimiter promises another cell even at the end of a line: "Haus;" gives
                // "Haus" and an empty cell.
                continue;
            }
            SkipLineEnd();
            return true;
        }
    }

    // Starts behind the opening quote and stops behind the closing one. A doubled quote stands for
    // one, so "say ""hi""" yields say "hi".
    bool ReadQuoted(std::u16string &cell)
    {
        while (at_ < text_.size()) {
            const char16_t u = text_[at_];
            if (u == Quote) {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == Quote) {
                    cell.push_back(Quote);
                    at_ += 2;
                    continue;
                }
                ++at_;
                return true;
            }
            if (u == Cr || u == Lf) {
                SkipLineEnd();
                cell.push_back(u' ');
                continue;
            }
            cell.push_back(u);
            ++at_;
        }
        return false;
    }

    // Held by reference, so the text must outlive the parser.
    const std::u16string &text_;
    char16_t delimiter_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

std::u16string ReadAll(TextReader &reader)
{
    std::u16string text;
    // The byte count is an upper bound for the units, since no encoding read here yields more than
    // one unit per byte.
    text.reserve(static_cast<std::size_t>(reader.Size()));
    char16_t unit = 0;
    while (reader.Next(unit)) text.push_back(unit);
    return text;
}

// "#separator:comma" as flash-card programs write it; 0 when the text has no such line.
char16_t DeclaredDelimiter(const std::u16string &line)
{
    const std::u16string key = u"#separator:";
    // The key is compared without regard to case. A value not known below gives 0, and detection
    // goes on with the following lines.
    if (Lower(line.substr(0, key.size())) != key) return 0;
    const std::u16string v = Lower(Trimmed(line.substr(key.size())));
    if (v == u"tab" || v == u"\t") return Tab;
    if (v == u"comma" || v == u",") return u',';
    if (v == u"semicolon" || v == u";") return u';';
    return 0;
}

// The separator found in most of the first lines, outside quotes.
char16_t DetectDelimiter(const std::u16string &text)
{
    std::array<std::size_t, Delimiters.size()> lines {};
    std::size_t looked = 0, at = 0;
    while (at < text.size() && looked < LinesLookedAt) {
        std::size_t end = at;
        while (end < text.size() && text[end] != Cr && text[end] != Lf) ++end;
        const std::u16string line = text.substr(at, end - at);
        // Steps over one line-end unit only. The LF of a CR LF then shows up as an empty line,
        // which is skipped without being counted.
        at = end + 1;
        if (line.empty()) continue;
        if (line[0] == u'#') {
            if (const char16_t d = DeclaredDelimiter(line)) return d;
            continue;
        }
        ++looked;
        bool quoted = false;
        std::array<bool, Delimiters.size()> seen {};
        for (const char16_t u : line) {
            if (u == Quote) quoted = !quoted;
            // Records whether a delimiter occurs in the line, not how often, so one sentence full
            // of commas weighs no more than any other line.
            for (std::size_t i = 0; i < Delimiters.size(); ++i) seen[i] = seen[i] || (!quoted && u == Delimiters[i]);
        }
        for (std::size_t i = 0; i < Delimiters.size(); ++i) lines[i] += seen[i];
    }
    // Three lines like "Haus;house, home" count 3 for the semicolon and 3 for the comma; the
    // semicolon stands earlier in Delimiters and is taken. If all counts are 0, the result is 0.
    const auto best = std::max_element(lines.begin(), lines.end());  // the first of equals
    return *best > 0 ? Delimiters[static_cast<std::size_t>(best - lines.begin())] : 0;
}

// Returns a Column as int, or -1 for an unknown name, the same convention as
// TextListChoices::roles. The whole cell must match, and the names in the table must be in lower
// case because only the cell is lowered.
int RoleOfName(const std::u16string &cell)
{
    static const std::vector<std::pair<std::u16string, Column>> names = {
        {u"german", Column::Word},
        {u"deutsch", Column::Word},
        {u"word", Column::Word},
        {u"wort", Column::Word},
        {u"german word", Column::Word},
        {u"front", Column::Word},
        {u"term", Column::Word},
        {u"vokabel", Column::Word},
        {u"english", Column::Meaning},
        {u"englisch", Column::Meaning},
        {u"meaning", Column::Meaning},
        {u"bedeutung", Column::Meaning},
        {u"translation", Column::Meaning},
        {u"übersetzung", Column::Meaning},
        {u"back", Column::Meaning},
        {u"definition", Column::Meaning},
        {u"example", Column::Example},
        {u"beispiel", Column::Example},
        {u"example sentence", Column::Example},
        {u"beispielsatz", Column::Example},
        {u"sentence", Column::Example},
    };
    const std::u16string key = Lower(cell);
    for (const auto &[name, role] : names)
        if (key == name) return static_cast<int>(role);
    return -1;
}

// The roles a header row names; empty when the row does not read as a header: it must name the
// German word and the meaning once each.
std::vector<int> HeaderRoles(const Record &row)
{
    // Unknown columns stay in the list as -1 so that positions still match the cells:
    // "Deutsch;Englisch;Notiz" gives 0, 2, -1. "Word;Term;Meaning" names the word twice and is no
    // header.
    std::vector<int> roles;
    std::array<int, 3> count {};
    for (const std::u16string &cell : row.cells) {
        roles.push_back(RoleOfName(cell));
        if (roles.back() >= 0) ++count[static_cast<std::size_t>(roles.back())];
    }
    const bool header = count[static_cast<int>(Column::Word)] == 1 && count[static_cast<int>(Column::Meaning)] == 1 &&
                        count[static_cast<int>(Column::Example)] <= 1;
    return header ? roles : std::vector<int> {};
}

// The row's word, or the reason it gives none.
std::string TakeRow(const Record &record, const std::vector<int> &roles, TextListRow &row)
{
    const auto &cells = record.cells;
    if (cells.size() == 1) return "no separator";
    row.line = record.line;
    // Without roles the cell count decides: two cells are word and meaning, three are word,
    // example and meaning. More would be a guess, so the row is refused.
    if (roles.empty()) {
        if (cells.size() > 3) return "more than 3 columns";
        row.word = cells.front();
        row.meaning = cells.back();
        if (cells.size() == 3) row.example = cells[1];
    } else {
        // With roles, cells beyond them are ignored and missing cells leave their fields empty. If
        // a role occurs twice, the later column wins.
        for (std::size_t i = 0; i < roles.size() && i < cells.size(); ++i) {
            if (roles[i] == static_cast<int>(Column::Word))
                row.word = cells[i];
            else if (roles[i] == static_cast<int>(Column::Meaning))
                row.meaning = cells[i];
            else if (roles[i] == static_cast<int>(Column::Example))
                row.example = cells[i];
        }
    }
    // Only the word is required; a row with an empty meaning is still accepted.
    return row.word.empty() ? "no German word" : "";
}

}  // namespace

std::string DelimiterName(char16_t delimiter)
{
    return delimiter == Tab ? "TAB" : delimiter == u',' ? "comma" : delimiter == u';' ? "semicolon" : "none";
}

TextList ReadTextList(const std::string &path, const TextListChoices &choices)
{
    TextList list;
    TextReader reader(path);
    if (reader.State() == TextReader::Status::CannotOpen) {
        list.why = reader.Why();
        return list;
    }
    if (reader.State() == TextReader::Status::NotUnicode) {
        list.status = TextList::Status::NotUnicode;
        return list;
    }
    const std::u16string text = ReadAll(reader);
    list.delimiter = choices.delimiter ? choices.delimiter : DetectDelimiter(text);
    std::vector<Record> content;
    // The parser needs some delimiter even when none was found, and TAB stands in. list.delimiter
    // stays 0, so the caller can see that nothing was detected.
    Parser parser(text, list.delimiter ? list.delimiter : Tab);
    for (Record r; parser.Next(r);)
        if (!r.comment && !r.Blank()) content.push_back(std::move(r));
    if (content.empty()) {
        list.status = TextList::Status::NothingImportable;
        return list;
    }
    // The first row with content decides for the whole file. Later rows with a single cell are
    // merely skipped with a reason.
    if (content.front().cells.size() < 2) {
        list.status = TextList::Status::NoColumns;
        return list;
    }
    const std::vector<int> named = HeaderRoles(content.front());
    // A choice of 1 or 0 overrules the names. With 1 and unknown names, the row is dropped as a
    // header but named is empty, so the cell count gives the roles.
    list.header = choices.header == 1 || (choices.header == -1 && !named.empty());
    list.roles = !choices.roles.empty() ? choices.roles : list.header ? named : std::vector<int> {};
    for (std::size_t i = list.header ? 1 : 0; i < content.size(); ++i) {
        TextListRow row;
        const std::string reason = TakeRow(content[i], list.roles, row);
        if (reason.empty())
            list.rows.push_back(std::move(row));
        else
            list.skipped.push_back({content[i].line, reason});
    }
    // A file holding just a header, or only skipped rows, ends here as NothingImportable, with the
    // reasons kept in skipped.
    list.status = list.rows.empty() ? TextList::Status::NothingImportable : TextList::Status::Ready;
    return list;
}

}  // namespace exchange
