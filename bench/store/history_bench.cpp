// The study history at full size, without a display: the benchmarks' store (201 word files,
// 55,001 words; see store_generator.h) with two years of daily study (about two million records;
// see history_generator.h):
// (a) the history file's size per record;
// (b) reading the history and working out the figures of all word files, and of one;
// (c) what the history adds to an exercise per answer: 20,000 appends with a sync after every
//     20 answers, as exercises end.
// The progress window on the same data: bench/manage/progress_bench.
// Usage: history_bench [folder] (default: a temporary one).
#include "history_generator.h"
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

int main(int argc, char **argv)
{
    const std::string root = argc > 1 ? std::string(argv[1]) + "/"
                                      : (std::filesystem::temp_directory_path() / "vokabo-history-bench").string() + "/";
    std::filesystem::remove_all(root);
    std::printf("generating the store and its history in %s ...\n", root.c_str());
    Generate(root);
    const std::size_t records = GenerateHistory(root, TheClock().Now());
    SetDataRoot(root);
    LoadWordRegistry();
    LoadListRegistry();

    const auto bytes = std::filesystem::file_size(root + HistoryFile);
    std::printf("(a) %zu records in %.1f MB: %.1f bytes per record\n", records, static_cast<double>(bytes) / 1e6,
                static_cast<double>(bytes) / static_cast<double>(records));

    std::size_t read = 0;
    const double reading = Seconds([&] { read = ReadStudyHistory(root).records.size(); });
    StudyFigures all;
    const double figuresAll = Seconds([&] { all = FiguresForWordFile(-1); });
    const double figuresOne = Seconds([&] { (void)FiguresForWordFile(ListIds().front()); });
    std::printf("(b) reading %zu records alone: %.3f s; figures of all word files: %.3f s (%zu records, streak %d); of one: %.3f s\n",
                read, reading, figuresAll, all.records, all.streak, figuresOne);

    constexpr int Appends = 20000;
    const double appending = Seconds([&] {
        for (int i = 0; i < Appends; ++i) {
            RecordAnswer(1, 1 + i % 250, 1 + i % 5, i % 4 != 0);
            if (i % 20 == 19) SyncStudyHistory();
        }
    });
    std::printf("(c) %d appends, a sync every 20: %.1f us per answer\n", Appends, appending * 1e6 / Appends);
    CloseStudyHistory();
    std::filesystem::remove_all(root);
    return 0;
}
