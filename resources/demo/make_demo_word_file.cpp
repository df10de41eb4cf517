// Builds a demonstration word file: reads the readable source (German word, English meaning, word
// type), speaks every word with the program's own German voice, and writes the XFL with
// recordings through the program's own exporter.
//   make_demo_word_file SOURCE.tsv "List name" OUTPUT.xfl WORK_FOLDER
#include "data_root.h"
#include "speech.h"
#include "store.h"
#include "vfs_file.h"
#include "word_files.h"
#include "words.h"
#include "xfl_export.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string &what)
{
    std::fprintf(stderr, "make_demo_word_file: %s\n", what.c_str());
    return 1;
}

// "Verb", "Noun", "Adjective" or "Other:description" into the record.
bool SetType(WordRecord &r, const std::string &type)
{
    // The position in this table is the stored WordType, so "Noun" gives 1.
    static const char *const names[] = {"Verb", "Noun", "Adjective"};
    for (int t = 0; t < 3; ++t)
        if (type == names[t]) {
            r.WordType = t;
            return true;
        }
    // Searching from position 0 only tests the start of the text. Size 6 is a bare "Other:", which
    // is refused; "Other:Adverb" gives type 3 with the description "Adverb".
    if (type.rfind("Other:", 0) != 0 || type.size() == 6) return false;
    r.WordType = 3;
    r.SetDescription(FromUtf8(type.substr(6)));
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 5) return Fail("usage: make_demo_word_file SOURCE.tsv NAME OUTPUT.xfl WORK_FOLDER");
    const std::string source = argv[1], name = argv[2], output = argv[3];
    const std::filesystem::path work = argv[4];
    std::error_code ec;
    // Each run starts from an empty work folder, so anything already in it is lost.
    std::filesystem::remove_all(work, ec);
    if (const WriteResult r = PrepareDataFolders(CurrentStore(), (work / "root").string() + "/"); !r)
        return Fail(r.Message());
    LoadWordRegistry(CurrentStore());
    if (const WriteResult r = LoadListRegistry(CurrentStore()); !r) return Fail(r.Message());

    std::ifstream in(source);
    if (!in) return Fail("cannot read " + source);
    std::int32_t list = 0;
    if (const WriteResult r = CreateList(CurrentStore(), FromUtf8(name), 0, 0, 0, list); !r) return Fail(r.Message());
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line in the source file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string german, english, type;
        // The last cell takes the rest of the line. It fails when nothing follows the second tab,
        // so an empty type is reported here.
        if (!std::getline(cells, german, '\t') || !std::getline(cells, english, '\t') || !std::getline(cells, type))
            return Fail(source + ":" + std::to_string(number) + ": expected German TAB English TAB type");
        WordRecord r;
        r.SetWord(FromUtf8(german));
        r.SetMeaning(FromUtf8(english));
        if (!SetType(r, type)) return Fail(source + ":" + std::to_string(number) + ": unknown word type " + type);
        r.ListCount = 1;
        // Set before the recording exists. Any failure below ends the run before the export, so no
        // word is exported with this flag but without its recording.
        r.HasSound = 1;
        std::int32_t id = 0;
        // The id filled in here names the recording's path below.
        if (const WriteResult written = CreateWord(CurrentStore(), r, list, id); !written)
            return Fail(written.Message());

        const speech::Spoken spoken = speech::SpeakGerman(FromUtf8(german));
        if (!spoken.problem.empty()) return Fail(spoken.problem);
        if (spoken.samples.empty()) return Fail("no usable recording for \"" + german + "\"");
        if (const WriteResult saved = sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false), spoken.samples);
            !saved)
            return Fail(saved.Message());
    }

    ListHeader header;
    ReadListHeader(CurrentStore(), list, header);
    // A bare file name has an empty parent path; the error from that is ignored, and a folder that
    // really is missing shows up when the export is written.
    std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ec);
    if (!exchange::WriteXfl(true, output, header, list, {})) return Fail("cannot write " + output);
    // Reached only on success; after a failure the work folder stays until the next run clears it.
    std::filesystem::remove_all(work, ec);
    return 0;
}
