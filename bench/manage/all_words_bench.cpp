// The all installed words manager and the custom word-file builder on the generated store (201 word
// files, 55,001 words; see store_generator.h), on Qt's offscreen platform:
// (a) opening the manager (every word listed, the rows on screen read and drawn), and choosing a
//     word (its details and the membership of 201 word files), drawn;
// (b) recolouring every row by the orphan box, drawn;
// (c) scrolling the whole list a page at a time, each page drawn: the slowest page;
// (d) BuildCustomWordFile from the 200 word files of 250 words (50,001 different words, duplicates
//     excluded, learning list 10), with VerifyStore afterwards;
// (e) opening each management window on the 5,000-word file, drawn;
// (f) "Reset Scores & Learning List" of the 5,000-word file (ResetWordFile, one sync), with VerifyStore;
// (g) in the Learning List Manager on the 5,000-word file: a search by meaning and by word, every
//     member shown, and adding and removing one word of the learning list, each drawn.
// Beside them, what reading the 5,000 records costs: whole, and their learning states alone.
// Usage: QT_QPA_PLATFORM=offscreen all_words_bench [folder [--keep]] (default: a temporary one;
// --keep leaves the store there afterwards, to try the windows by hand).
#include "store.h"
#include "store_generator.h"
#include "bench_folder.h"
#include "window_bench.h"
#include "../bench_writes.h"

#include "all_words_list_view.h"
#include "all_words_manager.h"
#include "check_box.h"
#include "custom_builder_rules.h"
#include "custom_builder_window.h"
#include "general_tools_window.h"
#include "learning_list_manager.h"
#include "my_edit.h"
#include "member_word_manager.h"
#include "new_word_file_window.h"
#include "word_file_manager.h"
#include "word_rows.h"
#include "manage_host.h"
#include "verify_store.h"
#include "word_files.h"
#include "word_file_batch.h"
#include "words.h"

#include <QApplication>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

using namespace benchstore;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchwindows::SetUpKit();
    const std::string root = benchstore::BenchRoot(argc, argv, "vokabo-all-words-bench");
    std::filesystem::remove_all(root);
    std::printf("generating the store in %s ...\n", root.c_str());
    Generate(root);
    benchwindows::LoadStore(root);
    const benchwindows::MainWindowStandIn main;

    const auto bigMembers = ReadListMembers(CurrentStore(), BigList);
    const double wholeRecords = Seconds([&] {
        WordRecord r;
        for (const std::int32_t id : bigMembers) ReadWord(CurrentStore(), id, r);
    });
    const double states = Seconds([&] {
        for (const std::int32_t id : bigMembers) (void)ReadLearningState(CurrentStore(), id);
    });
    std::printf("    reading %zu records whole: %.3f s, their learning states alone: %.3f s\n", bigMembers.size(),
                wholeRecords, states);

    std::size_t rows = 0;
    const double read = Seconds([&] { rows = manage::AllStoreRows(CurrentStore()).size(); });
    std::printf("    reading the %zu rows alone: %.3f s\n", rows, read);
    manage::AllWordsManager *window = nullptr;
    const double open = Seconds([&] {
        window = manage::OpenAllWordsManager(CurrentStore());
        window->repaint();
        QApplication::processEvents();
    });
    QTreeWidget *tree = window->Words()->Window();
    std::printf("(a) open the all installed words manager, %d words: %.3f s (%zu rows read)\n",
                window->Words()->Count(), open, window->Words()->RowsRead());
    const double choose = Seconds([&] {
        tree->setCurrentItem(tree->topLevelItem(7));
        emit tree->itemClicked(tree->topLevelItem(7), 0);
        window->repaint();
    });
    std::printf("    choose a word (details, membership): %.4f s\n", choose);

    const double recolour = Seconds([&] {
        window->OrphansBox()->SetChecked(true);
        window->ShowOrphans(true);
        tree->viewport()->repaint();
    });
    std::printf("(b) recolour all rows (orphan box): %.4f s\n", recolour);

    double slowest = 0, total = 0;
    int pages = 0;
    QScrollBar *bar = tree->verticalScrollBar();
    for (int at = 0; at <= bar->maximum(); at += bar->pageStep(), ++pages) {
        const double page = Seconds([&] {
            bar->setValue(at);
            tree->viewport()->repaint();
        });
        slowest = std::max(slowest, page);
        total += page;
    }
    std::printf("(c) scroll through every row: %d pages, slowest %.4f s, mean %.5f s\n", pages, slowest, total / pages);
    window->Close();
    QApplication::processEvents();

    manage::CustomSettings settings;
    settings.sourceMode = manage::SourceTickedFiles;
    settings.sourceTicked.assign(ListIds(CurrentStore()).size(), true);
    settings.sourceTicked[static_cast<std::size_t>(BigList - 1)] = false;
    struct StepTime {
        int step;
        double wall, cpu;
    };
    std::vector<StepTime> steps;
    const auto buildStart = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    };
    const double cpuStart = ProcessCpuSeconds();
    SetBatchStepHook([&](int step) { steps.push_back({step, since(), ProcessCpuSeconds() - cpuStart}); });
    manage::CustomBuildResult built;
    manage::CustomBuildUi ui;
    ui.tell = [](const std::string &text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(1);
    };
    const Timing build = Measure([&] { built = manage::BuildCustomWordFile(CurrentStore(), u"Alles", settings, ui); });
    std::printf("(d) BuildCustomWordFile from %d word files: %zu members, %.3f s (CPU %.3f s)\n", FileCount,
                ReadListMembers(CurrentStore(), built.listId).size(), build.wall, build.cpu);
    std::printf("    commit steps began at (wall/CPU):");
    for (const StepTime &t : steps) std::printf(" %d: %.2f/%.2f s", t.step, t.wall, t.cpu);
    std::printf("\n");
    SetBatchStepHook({});

    const int big = BigList - 1;  // its position in the registry
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> windows = {
        {"Word File Manager", [big] { return manage::OpenWordFileManager(CurrentStore(), big); }},
        {"member word manager", [big] { return manage::OpenMemberWordManager(CurrentStore(), big); }},
        {"Learning List Manager", [big] { return manage::OpenLearningListManager(CurrentStore(), big); }},
        {"General Management Tools", [] { return manage::OpenGeneralTools(CurrentStore()); }},
        {"custom builder", [] { return manage::OpenCustomBuilder(CurrentStore()); }},
        {"new word file window", [] { return manage::OpenNewWordFileWindow(CurrentStore()); }},
    };
    for (const auto &[name, openWindow] : windows) {
        QWidget *w = nullptr;
        const double t = Seconds([&] {
            w = openWindow();
            w->repaint();
            QApplication::processEvents();
        });
        std::printf("(e) open the %s: %.3f s\n", name, t);
        w->close();
        QApplication::processEvents();
    }

    {
        manage::LearningListManager *llm = manage::OpenLearningListManager(CurrentStore(), big);
        const auto drawn = [&](const std::function<void()> &action) {
            return Seconds([&] {
                action();
                llm->repaint();
                QApplication::processEvents();
            });
        };
        llm->SetSearchMode(manage::SearchByMeaning);
        llm->SearchField()->SetText(QStringLiteral("the word"));
        const double byMeaning = drawn([&] { llm->Search(); });
        std::printf("(g) search by meaning: %.3f s (%zu results)\n", byMeaning, llm->Table().Results().size());
        llm->SetSearchMode(manage::SearchByWord);
        llm->SearchField()->SetText(QStringLiteral("Wort 123"));
        const double byWord = drawn([&] { llm->Search(); });
        std::printf("    search by word: %.3f s (%zu results)\n", byWord, llm->Table().Results().size());
        std::printf("    show all words: %.3f s\n", drawn([&] { llm->ShowAllWords(); }));
        QTreeWidget *results = llm->Results()->Window();
        const int waitingRow = WindowSize + 1;  // the first members are in the learning list
        std::printf("    add one word to the learning list: %.3f s\n", drawn([&] {
                        llm->Results()->SetSelected(waitingRow);
                        emit results->itemClicked(results->topLevelItem(waitingRow), 0);
                        llm->AddWords();
                    }));
        QTreeWidget *learning = llm->LearningWords()->Window();
        std::printf("    remove it again: %.3f s\n", drawn([&] {
                        const int last = llm->LearningWords()->Count() - 1;
                        llm->LearningWords()->SetSelected(last);
                        emit learning->itemClicked(learning->topLevelItem(last), 0);
                        llm->RemoveWords();
                    }));
        llm->Close(true);
        QApplication::processEvents();
    }

    const Timing reset = Measure([&] { benchwrites::Must(manage::ResetWordFile(CurrentStore(), BigList, {})); });
    std::printf("(f) reset the scores and learning list of %d words: %.3f s (CPU %.3f s)\n", BigMembers, reset.wall,
                reset.cpu);

    const auto problems = VerifyStore(root);
    std::printf("VerifyStore: %zu problems\n", problems.size());
    for (std::size_t i = 0; i < problems.size() && i < 5; ++i) std::printf("  %s\n", problems[i].c_str());
    if (!(argc > 2 && std::string(argv[2]) == "--keep")) std::filesystem::remove_all(root);
    return problems.empty() ? 0 : 1;
}
