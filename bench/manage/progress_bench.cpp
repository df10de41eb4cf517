// The progress window on the benchmarks' store (201 word files, 55,001 words; see
// store_generator.h) with two years of daily study (about two million records; see
// history_generator.h), on Qt's offscreen platform, the median of five: opening it on all word
// files (the history read, every chart drawn once), the same until the word records' states are
// read too and the reviews due drawn, and choosing one word file. The history's file, figures and appends alone:
// bench/store/history_bench. Usage: QT_QPA_PLATFORM=offscreen progress_bench [folder [keep]] (default: a temporary one;
// keep: see bench_folder.h). With PROGRESS_BENCH_SHOW=SECONDS (on a real display) the window stays open that long at
// the end, to be looked at.
#include "bench_folder.h"
#include "history_generator.h"
#include "store.h"
#include "store_generator.h"
#include "window_bench.h"

#include "clock.h"
#include "progress_window.h"
#include "study_history.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace benchstore;

namespace {

// The median run of five; its wall and CPU time.
Timing MedianOfFive(const std::function<void()> &work)
{
    std::vector<Timing> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(Measure(work));
    std::sort(runs.begin(), runs.end(), [](const Timing &a, const Timing &b) { return a.wall < b.wall; });
    return runs[2];
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchwindows::SetUpKit();
    const BenchFolder folder(argc, argv, "vokabo-progress-bench", [](const std::string &root) {
        Generate(root);
        std::printf("%zu history records\n", GenerateHistory(root, TheClock(CurrentStore()).Now()));
    });
    benchwindows::LoadStore(folder.Root());
    const benchwindows::MainWindowStandIn main;

    const Timing open = MedianOfFive([] {
        manage::ProgressWindow *w = manage::OpenProgressWindow(CurrentStore());
        w->repaint();
        QApplication::processEvents();
        w->Close();
    });
    std::printf("open the progress window on all word files, drawn from the history, and close it: median %.3f s (CPU "
                "%.3f s, this thread %.3f s)\n",
                open.wall, open.cpu, open.thread);
    const Timing complete = MedianOfFive([] {
        manage::ProgressWindow *w = manage::OpenProgressWindow(CurrentStore());
        w->repaint();
        while (w->ReadingWordRecords()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        w->repaint();
        w->Close();
    });
    std::printf("the same until the word records are read and the reviews due drawn: median %.3f s (CPU %.3f s, this "
                "thread %.3f s)\n",
                complete.wall, complete.cpu, complete.thread);
    manage::ProgressWindow *w = manage::OpenProgressWindow(CurrentStore());
    const Timing one = MedianOfFive([w] {
        w->ShowWordFile(0);
        while (w->ReadingWordRecords()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        w->repaint();
    });
    std::printf("choose one word file, drawn with its reviews due: median %.3f s (CPU %.3f s, this thread %.3f s)\n",
                one.wall, one.cpu, one.thread);
    w->Close();

    if (const char *show = std::getenv("PROGRESS_BENCH_SHOW")) {
        manage::OpenProgressWindow(CurrentStore())->move(20, 20);
        QTimer::singleShot(std::atoi(show) * 1000, &app, &QApplication::quit);
        app.exec();
        if (manage::ProgressWindow *shown = manage::CurrentProgressWindow()) shown->Close();
    }
    CloseStudyHistory(CurrentStore());
    return 0;
}
