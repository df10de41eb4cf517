/*
 * Fills the current data root through the program's own store calls and lists the files that come
 * of it. BuildSampleStore makes two lists and passes its words to AddWord, which creates the
 * record before the recordings because their paths need the new id. StoreFiles gives the seed
 * writer and the damaging targets the same sorted list, so a selector byte means the same file to
 * both.
 */
#include "sample_store.h"

#include "data_root.h"
#include "fuzz_support.h"
#include "learning_list.h"
#include "store.h"
#include "vfs_file.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <filesystem>

namespace fuzz {

namespace {

// A list of -1 makes an orphan. With soundBytes at 0 the word gets no recording; an example
// recording also needs an example text, so Katze has a word recording alone and Hund has both.
std::int32_t AddWord(std::int32_t list, std::u16string_view word, std::u16string_view meaning,
                     std::u16string_view example, int soundBytes)
{
    WordRecord r;
    r.SetWord(word);
    r.SetMeaning(meaning);
    r.SetExample(example);
    r.SetExampleMeaning(example.empty() ? u"" : u"an example");
    r.SetDescription(u"noun");
    r.WordType = 1;
    r.AskedCount[0] = 3;
    r.CorrectCount[0] = 2;
    // Must agree with the memberships: one for a word created in a list, none for an orphan.
    r.ListCount = list == -1 ? 0 : 1;
    r.HasSound = soundBytes > 0;
    r.HasExampleSound = soundBytes > 0 && !example.empty();
    std::int32_t id = 0;
    Must(CreateWord(CurrentStore(), r, list, id));
    sound::SampleBytes samples(static_cast<std::size_t>(soundBytes));
    // The id shifts the pattern so that recordings of different words differ: id 5 gives 5, 42,
    // 79.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(i * 37 + static_cast<std::size_t>(id));
    if (r.HasSound) Must(sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false), samples));
    if (r.HasExampleSound) Must(sound::SaveSoundFile(RecordingPath(CurrentStore(), id, true), samples));
    return id;
}

}  // namespace

void BuildSampleStore(const std::string &)
{
    std::int32_t animals = 0, colours = 0, size = 0;
    Must(CreateList(CurrentStore(), u"Tiere", 0, 1, 0, animals));
    const std::int32_t shared = AddWord(animals, u"Hund", u"dog", u"Der Hund bellt.", 64);
    AddWord(animals, u"Katze", u"cat", u"", 32);
    AddWord(animals, u"Maus", u"mouse", u"Die Maus ist klein.", 0);
    // Comes after the three words are in, so the window of 2 is smaller than the list.
    Must(SetWindowSize(CurrentStore(), animals, 2, size));
    Must(CreateList(CurrentStore(), u"Farben", 1, 0, 0, colours));
    AddWord(colours, u"rot", u"red", u"", 0);
    // Hund joins a second list, and its count goes from 1 to 2 in a separate step to match.
    Must(AddWordToList(CurrentStore(), colours, shared));
    Must(AdjustListCount(CurrentStore(), shared, 1));
    AddWord(-1, u"Baum", u"tree", u"", 16);
}

std::vector<std::string> StoreFiles(const std::string &root)
{
    std::vector<std::string> files;
    for (const char *folder : {"data", "snd"}) {
        for (const auto &e : std::filesystem::directory_iterator(root + folder)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".vff" || ext == ".vfw" || ext == ".vfl" || ext == ".vfs")
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
        }
    }
    // Directory order is unspecified; without the sort a seed's index byte could pick another file
    // on the next run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace fuzz
