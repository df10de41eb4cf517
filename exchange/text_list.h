#pragma once
// A text word list read into rows of German word, example and meaning, as spreadsheets and
// flash-card programs save them: TAB, comma or semicolon between cells (found by looking, or
// chosen), cells in double quotes with doubled quotes, separators and line breaks inside, a header
// row (found by its column names, or chosen), blanks around cells trimmed, blank lines and lines
// starting with '#' passed over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace exchange {

enum class Column { Word, Example, Meaning };

struct TextListChoices {
    char16_t delimiter = 0;  // 0: the one the file uses
    int header = -1;         // -1: found by its names; 0: no header row; 1: the first row is one
    // The role of each column, left to right, and any beyond them ignored; empty: by the header's
    // names, else Word Meaning for two cells and Word Example Meaning for three.
    std::vector<int> roles;  // a Column, or -1 for a column to ignore
};

struct TextListRow {
    std::size_t line = 0;  // where the row starts, counting from 1
    std::u16string word, example, meaning;
};

struct SkippedLine {
    std::size_t line = 0;
    std::string reason;
};

struct TextList {
    enum class Status { Ready, CannotOpen, NotUnicode, NoColumns, NothingImportable };
    Status status = Status::CannotOpen;
    std::string why;         // CannotOpen: the system's reason
    char16_t delimiter = 0;  // the one in use
    bool header = false;     // the first row was taken as the header
    std::vector<int> roles;  // in use; empty: by the cells of each row
    std::vector<TextListRow> rows;
    std::vector<SkippedLine> skipped;  // lines with text that give no word, in file order
};

// Cells keep their first 199 characters, as the word record's texts allow.
TextList ReadTextList(const std::string &path, const TextListChoices &choices = {});

// "TAB", "comma" or "semicolon".
std::string DelimiterName(char16_t delimiter);

}  // namespace exchange
