// The study history at full size, without a display: the benchmarks' store (201 word files,
// 55,001 words; see store_generator.h) with two years of daily study (about two million records;
// see history_generator.h):
// (a) the history file's size per record;
// (b) reading the history and working out the figures of all word files, and of one;
// (c) what the history adds to an exercise per answer: 20,000 appends with a sync after every
//     20 answers, as exercises end.
// The progress window on the same data: bench/manage/progress_bench.
// Usage: history_bench [folder [keep]] (default: a temporary one; keep: see bench_folder.h).
#include "../bench_writes.h"
#include "bench_folder.h"
#include "history_generator.h"
#include "store.h"
#include "store_generator.h"

#include "clock.h"
#include "data_root.h"
#include "history_figures.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

#include <cstdio>
#include <filesystem>

using namespace benchstore;

namespace {

void Print(const char *what, const Timing &t)
{
    std::printf("    %s: %.3f s (CPU %.3f s)\n", what, t.wall, t.cpu);
}

}  // namespace

int main(int argc, char **argv)
{
    const BenchFolder folder(argc, argv, "vokabo-history-bench", [](const std::string &root) {
        Generate(root);
        GenerateHistory(root, TheClock(CurrentStore()).Now());
    });
    const std::string &root = folder.Root();
    SetDataRoot(CurrentStore(), root);
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));

    const auto bytes = std::filesystem::file_size(root + HistoryFile);
    const std::size_t records = (bytes - HistoryHeaderSize) / HistoryRecordSize;
    std::printf("(a) %zu records in %.1f MB: %.1f bytes per record\n", records, static_cast<double>(bytes) / 1e6,
                static_cast<double>(bytes) / static_cast<double>(records));

    std::printf("(b) reading and figures:\n");
    std::size_t read = 0;
    Print("reading every record into memory", Measure([&] { read = ReadStudyHistory(root).records.size(); }));
    Print("scanning every record", Measure([&] { (void)ScanStudyHistory(root, [](const HistoryRecord &) {}); }));
    StudyFigures all;
    Print("figures of all word files", Measure([&] { all = FiguresForWordFile(CurrentStore(), -1); }));
    Print("again", Measure([&] { all = FiguresForWordFile(CurrentStore(), -1); }));
    Print("figures of one word file",
          Measure([&] { (void)FiguresForWordFile(CurrentStore(), ListIds(CurrentStore()).front()); }));
    std::printf("    (%zu records read; %zu in the figures, streak %d)\n", read, all.records, all.streak);

    constexpr int Appends = 20000;
    const Timing appending = Measure([&] {
        for (int i = 0; i < Appends; ++i) {
            RecordAnswer(CurrentStore(), 1, 1 + i % 250, 1 + i % 5, i % 4 != 0);
            if (i % 20 == 19) SyncStudyHistory(CurrentStore());
        }
    });
    std::printf("(c) %d appends, a sync every 20: %.1f us per answer (CPU %.1f us)\n", Appends,
                appending.wall * 1e6 / Appends, appending.cpu * 1e6 / Appends);
    CloseStudyHistory(CurrentStore());
    return 0;
}
