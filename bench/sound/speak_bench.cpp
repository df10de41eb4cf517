// Spoken recordings benchmark: a word file of N words without recordings (default 1,000), all
// spoken by the German voice and stored through the recording batch, as `vokabo-cli speak --all`
// does; prints the time and the peak resident memory of this process. Run it for 100 and for
// 1,000 words: the memory must not grow with the count.
// Usage: speak_bench [N] [folder] (default folder: a temporary one, removed at the end).
#include "../bench_writes.h"
#include "data_root.h"
#include "speak_words.h"
#include "store.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// German compounds of two parts with an article, as word files hold them ("der Hausgarten").
std::u16string GermanWord(int i)
{
    static const char16_t *const first[] = {
        u"Haus",  u"Garten",  u"Wasser", u"Sonne",  u"Berg",   u"Stadt",  u"Wald",   u"Schnee",
        u"Feuer", u"Kinder",  u"Strand", u"Winter", u"Sommer", u"Brief",  u"Kaffee", u"Apfel",
        u"Stern", u"Fenster", u"Schul",  u"Hand",   u"Zug",    u"Blumen", u"Kuchen", u"Nacht",
        u"Tag",   u"Licht",   u"Abend",  u"Morgen", u"Eis",    u"Wort",   u"Buch",   u"Vogel"};
    static const char16_t *const second[] = {
        u"tür",   u"weg",   u"tisch", u"platz", u"hut",  u"bahn",   u"schuh", u"lampe",  u"stuhl", u"zimmer", u"karte",
        u"frau",  u"mann",  u"glas",  u"bild",  u"hof",  u"land",   u"feld",  u"see",    u"berg",  u"ball",   u"stunde",
        u"woche", u"kraft", u"uhr",   u"turm",  u"haus", u"kasten", u"stein", u"tasche", u"bank",  u"markt"};
    static const char16_t *const articles[] = {u"der ", u"die ", u"das "};
    return std::u16string(articles[i % 3]) + first[(i / 3) % 32] + second[(i / 96 + i) % 32];
}

}  // namespace

int main(int argc, char *argv[])
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const bool ownFolder = argc <= 2;
    const std::filesystem::path folder =
        ownFolder ? std::filesystem::temp_directory_path() / ("speak_bench_" + std::to_string(::getpid()))
                  : std::filesystem::path(argv[2]);
    std::filesystem::remove_all(folder);
    benchwrites::Must(PrepareDataFolders(CurrentStore(), folder.string() + "/"));
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));
    WordFileBatch batch(CurrentStore(), u"Bench", 0, 0);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < count; ++i) {
        WordRecord r;
        r.SetWord(GermanWord(i));
        r.SetMeaning(u"meaning");
        r.ListCount = 1;
        ids.push_back(benchwrites::AddNewWord(batch, r));
    }
    benchwrites::Commit(batch, 10);

    const auto start = std::chrono::steady_clock::now();
    const speech::SpeakCounts counts = speech::SpeakWords(ids, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::uintmax_t bytes = 0;
    for (const auto &e : std::filesystem::directory_iterator(folder / "snd")) bytes += e.file_size();
    std::printf(
        "%d words spoken and stored in %.2f s (%.1f ms a word; goal for 1,000: <= 30 s %s), %.1f MB of recordings, "
        "peak RSS %ld KiB\n",
        static_cast<int>(counts.spoken), seconds, 1000 * seconds / std::max(count, 1),
        seconds * 1000 / std::max(count, 1) <= 30 ? "met" : "MISSED", static_cast<double>(bytes) / 1e6,
        usage.ru_maxrss);
    if (!counts.problem.empty()) std::printf("problem: %s\n", counts.problem.c_str());
    if (ownFolder) std::filesystem::remove_all(folder);
    return counts.problem.empty() && counts.spoken == static_cast<std::size_t>(count) ? 0 : 1;
}
