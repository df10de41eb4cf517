#include "xfl_import.h"

#include "binary_io.h"
#include "data_root.h"
#include "exchange_messages.h"
#include "recording_writer.h"
#include "store.h"
#include "words.h"
#include "xfl_check.h"
#include "xfz_inflate.h"

#include <algorithm>
#include <cctype>

namespace exchange {
namespace {

constexpr std::size_t RecordsPerRead = 256;

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string CannotOpenMessage(const std::string &path, const std::string &why)
{
    return "Unable to open the file \"" + path + "\" (" + why + ").";
}

// The file to read: the XFL itself, or the XFZ's content inflated in memory. Shows the message
// and gives nothing when there is none.
std::unique_ptr<ByteSource> OpenSource(const std::string &path, const ExchangeCallbacks &callbacks)
{
    std::string why;
    auto file = FileSource::Open(path, &why);
    if (!file) {
        callbacks.Message(CannotOpenMessage(path, why));
        return nullptr;
    }
    if (path.empty() || std::tolower(static_cast<unsigned char>(path.back())) != 'z') return file;
    auto inflated = DecompressXfz(*file, DataRoot(CurrentStore()));
    if (!inflated.writeError.empty())
        callbacks.Message("Unable to unpack the file \"" + path + "\" (" + inflated.writeError + ").");
    else if (!inflated.xfl)
        callbacks.Message(CorruptedXfzMessage);
    return std::move(inflated.xfl);
}

// Gives each created word the recording flags of what was installed for it; a recording the
// record announces that could not be installed is counted as unusable.
void MatchRecordingFlags(const std::vector<RecordingWriter::Installed> &installed,
                         const std::vector<std::uint8_t> &announced, ImportResult &result, WordFileImport &target)
{
    for (const auto &w : installed) {
        const auto [index, id] = w.word;
        const bool sound = announced[index] & 1, exampleSound = announced[index] & 2;
        result.recordings += w.sound + w.exampleSound;
        result.unusable += (sound && !w.sound) + (exampleSound && !w.exampleSound);
        if (sound == w.sound && exampleSound == w.exampleSound) continue;
        WordRecord r = ReadWord(CurrentStore(), id);
        r.HasSound = w.sound;
        r.HasExampleSound = w.exampleSound;
        // The commit syncs every record the import wrote.
        target.Fail(WriteWord(CurrentStore(), r, id, binio::Sync::Later));
    }
}

ImportResult ImportFromSource(const std::string &path, const ByteSource &source, const ImportOptions &options,
                              const ExchangeCallbacks &callbacks)
{
    const auto contents = CheckXfl(source);
    if (!contents) {
        callbacks.Message(CorruptedXflMessage);
        return {};
    }
    const xfl::Header &h = contents->header;
    const std::size_t count = h.Count;
    callbacks.Begin(ImportingXflTitle, static_cast<int>(count));

    WordFileImport target(FieldText(h.ListName, static_cast<std::int32_t>(h.ListName.size())), h.ExerciseAlone, options,
                          DuplicateFields::WordMeaningAndExamples);
    // The recordings of each slice of created words are written while the next slice is read.
    RecordingWriter recordings(source, *contents);
    std::size_t createdCount = 0;
    std::size_t unannounced = 0;                 // flags of a file without recordings
    std::vector<std::uint8_t> announced(count);  // bit 0 HasSound, bit 1 HasExampleSound
    binio::Bytes chunk;
    for (std::size_t first = 0; first < count; first += RecordsPerRead) {
        const std::size_t n = std::min(RecordsPerRead, count - first);
        chunk.resize(n * WordRecord::Size);
        if (!source.Read(xfl::RecordOffset(first), chunk)) {
            // Checked before, so the file changed under the import: nothing of it is kept.
            callbacks.End();
            callbacks.Message(CorruptedXflMessage);
            return {};
        }
        std::vector<RecordingWriter::CreatedWord> created;
        for (std::size_t j = 0; j < n; ++j) {
            WordRecord r = DecodeWordRecord(std::span(chunk).subspan(j * WordRecord::Size, WordRecord::Size));
            if (options.zeroScores) {
                r.ExerciseDone.fill(0);
                r.CorrectCount.fill(0);
                r.AskedCount.fill(0);
            }
            r.FitTextsToFields();
            r.ListCount = 1;
            if (h.SoundMode == xfl::NoSound) {
                unannounced += (r.HasSound != 0) + (r.HasExampleSound != 0);
                r.HasSound = r.HasExampleSound = 0;
            }
            announced[first + j] = static_cast<std::uint8_t>((r.HasSound != 0) | (r.HasExampleSound != 0) << 1);
            if (const auto id = target.Add(r)) created.emplace_back(first + j, *id);
            callbacks.Advance(static_cast<int>(first + j + 1));
        }
        createdCount += created.size();
        if (h.SoundMode != xfl::NoSound) recordings.Add(std::move(created));
    }
    ImportResult counts;
    counts.unusable = unannounced;
    const bool decoding = h.SoundMode == xfl::Mp3Sound && createdCount > 0;
    // Decoding is the long part of such an import: a stage of its own, counted in words.
    if (decoding) callbacks.Begin(DecodingRecordingsTitle, static_cast<int>(createdCount));
    MatchRecordingFlags(recordings.Finish(decoding ? callbacks : ExchangeCallbacks {}), announced, counts, target);
    target.Fail(recordings.Failure());

    if (count > 0 && target.Members() == 0) {
        callbacks.End();
        callbacks.Message(OnlyDuplicatesMessage(path, count));
        ImportResult none;
        none.duplicates = count;
        return none;
    }
    // Adopted words are drilled like new ones.
    const auto windowSize = static_cast<std::int32_t>(
        std::min<std::size_t>(target.Members(), static_cast<std::size_t>(std::max(options.initialWindowSize, 0))));
    ImportResult result = target.Commit(windowSize, callbacks);
    if (result.imported) result.recordings = counts.recordings, result.unusable = counts.unusable;
    callbacks.End();
    return result;
}

}  // namespace

bool IsXflPath(const std::string &path)
{
    const std::string tail = Lower(path.size() >= 3 ? path.substr(path.size() - 3) : path);
    return tail == "xfl" || tail == "xfz";
}

ImportResult ImportXfl(const std::string &path, const ImportOptions &options, const ExchangeCallbacks &callbacks)
{
    const auto source = OpenSource(path, callbacks);
    if (!source) return {};
    return ImportFromSource(path, *source, options, callbacks);
}

ImportResult ImportWordFileDirect(const std::string &path, const ExchangeCallbacks &callbacks)
{
    if (!binio::FileExists(path)) return {};
    ImportOptions options = LoadImportOptions();
    options.initialWindowSize = 10;
    return ImportXfl(path, options, callbacks);
}

}  // namespace exchange
