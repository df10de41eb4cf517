/*
 * Reads the list's members, then turns each word into one line of UTF-16LE bytes and appends it to
 * a FileSink. Nothing checks the single appends: the sink remembers its first failure, and
 * CommitExport reports it at the end.
 */
#include "text_export.h"

#include "binary_io.h"
#include "byte_source.h"
#include "exchange_messages.h"
#include "export_commit.h"
#include "store.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>

namespace exchange {
namespace {

// Splits units by shifting, low byte first, whatever the machine's byte order: U+20AC is written
// as AC 20.
void AppendUnits(std::vector<std::uint8_t> &out, const char16_t *units, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<std::uint8_t>(units[i]));
        out.push_back(static_cast<std::uint8_t>(units[i] >> 8));
    }
}

// A field's stored length, kept inside its array.
template <std::size_t N> std::size_t Units(const TextArray<N> &, std::int32_t length)
{
    // A negative length gives 0 and one beyond the array gives N, so a damaged record cannot make
    // the export read past the field.
    return std::min<std::size_t>(N, static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace

bool WriteTextExport(const std::string &path, std::int32_t listId, const ExchangeCallbacks &callbacks)
{
    const std::vector<std::int32_t> members = ReadListMembers(CurrentStore(), listId);
    FileSink out(path);
    if (!ExportOpened(out, path, callbacks)) return false;
    // The byte order mark U+FEFF in little-endian order, which must come before all text.
    const std::uint8_t mark[2] = {0xFF, 0xFE};
    out.Append(mark);
    callbacks.Begin(ExportingTitle, static_cast<int>(members.size()));
    const char16_t tab = u'\t', crlf[2] = {u'\r', u'\n'};
    std::vector<std::uint8_t> line;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const WordRecord r = ReadWord(CurrentStore(), members[k]);
        line.clear();
        // The word ends at its first zero, or at the end of the array if it has none; the example
        // and meaning go by their stored lengths instead.
        const std::size_t wordUnits =
            static_cast<std::size_t>(std::find(r.Word.begin(), r.Word.end(), u'\0') - r.Word.begin());
        AppendUnits(line, r.Word.data(), wordUnits);
        AppendUnits(line, &tab, 1);
        AppendUnits(line, r.Example.data(), Units(r.Example, r.ExampleLength));
        AppendUnits(line, &tab, 1);
        AppendUnits(line, r.Meaning.data(), Units(r.Meaning, r.MeaningLength));
        AppendUnits(line, crlf, 2);
        out.Append(line);
        callbacks.Advance(static_cast<int>(k + 1));
    }
    return CommitExport(out, path, callbacks);
}

}  // namespace exchange
