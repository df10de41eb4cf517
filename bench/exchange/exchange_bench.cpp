// Exchange benchmark: 10,000 words with a one-second recording each (about 440 MB as an XFL),
// imported and exported through vokabo-cli, each timed against cp of the same file in the same run;
// then the peak memory of imports whose size is not the records': hostile MP3 recordings and an XFZ.
// Usage: exchange_bench [folder] (default: a temporary one, removed at the end).
// exchange_bench --text [BASELINE-CLI]: a 10,000-line spreadsheet CSV (UTF-8, quoted cells) against
// the same list as tab-delimited UTF-16LE, each imported through vokabo-cli (and the UTF-16 list
// through BASELINE-CLI too, an older build to compare with).
#include "../bench_writes.h"
#include "binary_io.h"
#include "data_root.h"
#include "store.h"
#include "vfs_file.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

extern char **environ;

namespace {

constexpr int WordCount = 10000;
constexpr int RecordingBytes = 2 * 22050;  // one second
constexpr int Rounds = 3;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKiB = 0;
};

// Runs a program (no shell) and measures its wall time and peak resident memory.
Run Measure(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The tools' own reports would drown the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKiB = usage.ru_maxrss;
    const auto secs = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    r.cpuSeconds = secs(usage.ru_utime) + secs(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return r;
}

Run Cli(const std::string &root, std::vector<std::string> args, const std::string &cli = VOKABO_CLI)
{
    // vokabo-cli makes a missing data folder only for an import; the others name it.
    std::filesystem::create_directories(root);
    args.insert(args.begin(), {cli, "--data-root", root});
    return Measure(args);
}

// A data root with one word file of WordCount words named prefix + number, each with a recording.
void MakeSource(const std::string &root, const std::u16string &prefix, bool recordings)
{
    benchwrites::Must(PrepareDataFolders(CurrentStore(), root));
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));
    std::vector<std::uint8_t> tone(RecordingBytes);
    for (std::size_t i = 0; i < tone.size() / 2; ++i) {
        const auto v =
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 22050));
        tone[2 * i] = static_cast<std::uint8_t>(v);
        tone[2 * i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
    }
    WordFileBatch batch(CurrentStore(), u"Bench", 0, 0);
    for (int i = 0; i < WordCount; ++i) {
        WordRecord r;
        r.SetWord(prefix + FromUtf8(std::to_string(i)));
        r.SetMeaning(u"meaning " + FromUtf8(std::to_string(i)));
        r.WordType = 1;
        r.ListCount = 1;
        r.HasSound = recordings ? 1 : 0;
        const std::int32_t id = benchwrites::AddNewWord(batch, r);
        if (recordings)
            benchwrites::Must(sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false), tone, binio::Sync::Later));
    }
    benchwrites::Commit(batch, 10);
}

// An XFL of 8 words whose MP3 recordings are 6 MB of 8 kHz frames each: 100 minutes apiece once
// decoded, far past what an import keeps.
void MakeHostileMp3Xfl(const std::string &work, const std::string &root, const std::string &xfl);

void Report(const char *what, double value, const char *unit, double goal, bool atMost = true)
{
    std::printf("%-62s %10.3f %-4s (goal %s %.0f) %s\n", what, value, unit, atMost ? "<=" : ">=", goal,
                (atMost ? value <= goal : value >= goal) ? "met" : "MISSED");
}

void MakeHostileMp3Xfl(const std::string &work, const std::string &root, const std::string &xfl)
{
    const std::string wav = work + "/ten.wav", mp3 = work + "/ten.mp3";
    Measure({"sox", "-q", "-n", "-r", "8000", "-c", "1", "-b", "16", wav, "synth", "10", "sine", "300", "vol", "0.5"});
    Measure({"lame", "--quiet", "-t", "-b", "8", wav, mp3});
    const auto ten = *binio::ReadFile(mp3);
    std::vector<std::uint8_t> blob;
    for (int i = 0; i < 600; ++i) blob.insert(blob.end(), ten.begin(), ten.end());
    benchwrites::Must(PrepareDataFolders(CurrentStore(), root));
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));
    WordFileBatch batch(CurrentStore(), u"Hostile", 0, 0);
    for (int i = 0; i < 8; ++i) {
        WordRecord r;
        r.SetWord(u"Lang" + FromUtf8(std::to_string(i)));
        r.SetMeaning(u"long");
        r.ListCount = 1;
        r.HasSound = 1;
        benchwrites::Must(
            sound::SaveSoundFile(RecordingPath(CurrentStore(), benchwrites::AddNewWord(batch, r), false), blob));
    }
    benchwrites::Commit(batch, 0);
    Cli(root, {"export", "--id", "1", "--format", "xfl-sound", "--output", xfl});
    const std::uint8_t mp3Mode[4] = {2, 0, 0, 0};
    benchwrites::Must(binio::PatchFile(xfl, 4, mp3Mode));
}

// The same WordCount words as a spreadsheet saves them (UTF-8 CSV with a header, umlauts and
// quoted cells) and as tab-delimited UTF-16LE text behind its mark.
void MakeTextLists(const std::string &csv, const std::string &utf16)
{
    std::string csvText = "German,English,Example\r\n";
    std::u16string tabText = u"\xFEFF";
    for (int i = 0; i < WordCount; ++i) {
        const std::u16string n = FromUtf8(std::to_string(i));
        const std::u16string word = u"Mädchenstraße " + n, meaning = u"girls' street, number " + n,
                             example = u"Sie sagt \"Grüß Gott\" " + n;
        csvText +=
            ToUtf8(word) + ",\"" + ToUtf8(meaning) + "\",\"Sie sagt \"\"Grüß Gott\"\" " + std::to_string(i) + "\"\r\n";
        tabText += word + u"\t" + example + u"\t" + meaning + u"\r\n";
    }
    benchwrites::Must(binio::WriteNewFile(csv, std::vector<std::uint8_t>(csvText.begin(), csvText.end())));
    std::vector<std::uint8_t> bytes;
    for (const char16_t u : tabText)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8)});
    benchwrites::Must(binio::WriteNewFile(utf16, bytes));
}

// Medians of importing the list into a fresh data root: wall seconds and CPU seconds. The wall
// time is mostly the writing and syncing of the word records; the CPU time is what reading costs.
std::pair<double, double> TimeTextImport(const std::filesystem::path &work, const std::string &list,
                                         const std::string &cli)
{
    std::vector<double> runs, cpu;
    for (int round = 0; round < Rounds; ++round) {
        const std::string root = (work / ("text-" + std::to_string(round))).string() + "/";
        std::filesystem::remove_all(root);
        Cli(root, {"lists"}, cli);
        Measure({"sync"});
        const Run run = Cli(root, {"import", "--duplicates", "all", "--window-size", "10", list}, cli);
        runs.push_back(run.seconds);
        cpu.push_back(run.cpuSeconds);
        Cli(root, {"check"});
    }
    return {Median(runs), Median(cpu)};
}

int RunTextBench(const std::string &baselineCli)
{
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("text-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string csv = (work / "list.csv").string(), utf16 = (work / "list.txt").string();
    MakeTextLists(csv, utf16);
    const auto [csvTime, csvCpu] = TimeTextImport(work, csv, VOKABO_CLI);
    const auto [utf16Time, utf16Cpu] = TimeTextImport(work, utf16, VOKABO_CLI);
    std::printf("10,000-line CSV (UTF-8, quoted, header):  %.3f s wall, %.3f s CPU (medians of %d)\n", csvTime, csvCpu,
                Rounds);
    std::printf("10,000-line tab-delimited UTF-16LE:        %.3f s wall, %.3f s CPU\n", utf16Time, utf16Cpu);
    if (!baselineCli.empty()) {
        const auto [before, beforeCpu] = TimeTextImport(work, utf16, baselineCli);
        std::printf("the UTF-16 list with the baseline CLI:     %.3f s wall, %.3f s CPU\n", before, beforeCpu);
        Report("CSV / baseline tab-delimited UTF-16, CPU", csvCpu / beforeCpu, "x", 1);
    }
    Report("CSV / tab-delimited UTF-16, wall", csvTime / utf16Time, "x", 1);
    Report("CSV / tab-delimited UTF-16, CPU", csvCpu / utf16Cpu, "x", 1);
    std::filesystem::remove_all(work);
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::string(argv[1]) == "--text") return RunTextBench(argc >= 3 ? argv[2] : "");
    const bool own = argc < 2;
    const std::filesystem::path work =
        own ? std::filesystem::temp_directory_path() / ("exchange-bench-" + std::to_string(getpid()))
            : std::filesystem::path(argv[1]);
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const auto at = [&](const char *name) { return (work / name).string() + "/"; };
    const std::string files = at("files");
    std::filesystem::create_directories(files);

    std::printf("Generating %d words with one-second recordings...\n", WordCount);
    MakeSource(at("source"), u"Wort", true);
    MakeSource(at("other"), u"Anderes", false);

    // (e) export with recordings, against cp of the exported file; (a), (d) import into an empty
    // data root, against cp of the file into that data folder, both also with the copy synced. Each is the median of
    // three rounds, with the page cache written back before every timed run so no run pays for another's writes.
    const std::string sound = files + "sound.xfl";
    std::vector<double> exportRuns, exportCps, exportSyncs, importRuns, importCps, importSyncs;
    long peakKiB = 0;
    for (int round = 0; round < Rounds; ++round) {
        Measure({"sync"});
        exportRuns.push_back(
            Cli(at("source"), {"export", "--id", "1", "--format", "xfl-sound", "--output", sound}).seconds);
        Measure({"sync"});
        exportCps.push_back(Measure({"cp", sound, files + "sound-copy.xfl"}).seconds);
        // An export is on disk when it takes the old file's place; so is a copy once synced.
        exportSyncs.push_back(exportCps.back() + Measure({"sync", files + "sound-copy.xfl"}).seconds);
        std::filesystem::remove(files + "sound-copy.xfl");

        std::filesystem::remove_all(at("empty"));
        Cli(at("empty"), {"lists"});  // sets the data folder up outside the measurement
        Measure({"sync"});
        importCps.push_back(Measure({"cp", sound, at("empty") + "wordfiles/copy.xfl"}).seconds);
        // An import is on disk when it commits; so is a copy once synced.
        importSyncs.push_back(importCps.back() + Measure({"sync", at("empty") + "wordfiles/copy.xfl"}).seconds);
        std::filesystem::remove(at("empty") + "wordfiles/copy.xfl");
        Measure({"sync"});
        const Run importRun = Cli(at("empty"), {"import", "--duplicates", "all", sound});
        importRuns.push_back(importRun.seconds);
        peakKiB = std::max(peakKiB, importRun.peakKiB);
    }
    std::printf("XFL with recordings: %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(sound)));

    // (b) the same words without recordings.
    const std::string plain = files + "plain.xfl";
    Cli(at("source"), {"export", "--id", "1", "--format", "xfl", "--output", plain});
    Cli(at("plain"), {"lists"});
    Measure({"sync"});
    const Run plainRun = Cli(at("plain"), {"import", "--duplicates", "all", plain});

    // (c) word duplicates: 10,000 new words into a data root that holds 10,000 others.
    const std::string others = files + "others.xfl";
    Cli(at("other"), {"export", "--id", "1", "--format", "xfl", "--output", others});
    Cli(at("holding"), {"import", "--duplicates", "all", plain});
    Measure({"sync"});
    const Run duplicateRun = Cli(at("holding"), {"import", "--duplicates", "word", others});
    Cli(at("holding"), {"check"});

    std::printf("\n");
    const double importTime = Median(importRuns), importCp = Median(importCps), importSynced = Median(importSyncs);
    const double exportTime = Median(exportRuns), exportCp = Median(exportCps), exportSynced = Median(exportSyncs);
    std::printf("(a) import 10,000 words with recordings: %.3f s, cp %.3f s, cp and sync %.3f s (medians of %d)\n",
                importTime, importCp, importSynced, Rounds);
    Report("(a) import with recordings / cp and sync of the same file", importTime / importSynced, "x", 3);
    std::printf("(a) import with recordings / cp alone: %.3f x\n", importTime / importCp);
    Report("(b) import 10,000 words without recordings", plainRun.seconds, "s", 1);
    Report("(c) duplicate mode word, 10,000 words onto 10,000 others", duplicateRun.seconds, "s", 2);
    Report("(d) peak memory of (a)", static_cast<double>(peakKiB) / 1024, "MB", 100);
    std::printf("(e) export 10,000 words with recordings: %.3f s, cp %.3f s, cp and sync %.3f s (medians of %d)\n",
                exportTime, exportCp, exportSynced, Rounds);
    Report("(e) export with recordings / cp and sync of the exported file", exportTime / exportSynced, "x", 3);
    std::printf("(e) export with recordings / cp alone: %.3f x\n", exportTime / exportCp);

    // (f) hostile MP3 recordings, every one dropped; (g) the same file as an XFZ.
    const std::string hostile = files + "hostile.xfl";
    MakeHostileMp3Xfl(work.string(), at("hostile-source"), hostile);
    Cli(at("hostile"), {"lists"});
    const Run hostileRun = Cli(at("hostile"), {"import", "--duplicates", "all", hostile});
    // Recordings do not compress: the XFZ stays within the bound of a hundred times its size. It is
    // made in a child of its own: a spawned tool's peak counts the peak its parent had reached.
    if (const pid_t maker = fork(); maker == 0) {
        const auto raw = *binio::ReadFile(hostile);
        uLongf packed = compressBound(raw.size());
        std::vector<std::uint8_t> xfz(packed);
        compress2(xfz.data(), &packed, raw.data(), raw.size(), 1);
        xfz.resize(packed);
        _exit(binio::WriteNewFile(files + "hostile.xfz", xfz) ? 0 : 1);
    } else {
        waitpid(maker, nullptr, 0);
    }
    Cli(at("packed"), {"lists"});
    const Run xfzRun = Cli(at("packed"), {"import", "--duplicates", "all", files + "hostile.xfz"});
    Report("(f) peak memory, 8 MP3 recordings of 100 minutes (6 MB each)",
           static_cast<double>(hostileRun.peakKiB) / 1024, "MB", 100);
    std::printf("(f) that import took %.3f s\n", hostileRun.seconds);
    Report("(g) peak memory, the XFL of (f) as an XFZ (48 MB)", static_cast<double>(xfzRun.peakKiB) / 1024, "MB", 100);

    if (own) std::filesystem::remove_all(work);
    return 0;
}
