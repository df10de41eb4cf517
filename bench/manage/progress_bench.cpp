// The progress window on the benchmarks' store (201 word files, 55,001 words; see
// store_generator.h) with two years of daily study (about two million records; see
// history_generator.h), on Qt's offscreen platform: opening it on all word files (reading the
// history, the figures, every chart drawn once), the median of five. The history's file, figures
// and appends alone: bench/store/history_bench.
// Usage: QT_QPA_PLATFORM=offscreen progress_bench [folder] (default: a temporary one).
// With PROGRESS_BENCH_SHOW=SECONDS (on a real display) the window stays open that long at the end,
// to be looked at.
#include "history_generator.h"
#include "store_generator.h"

#include "clock.h"
#include "data_root.h"
#include "fonts.h"
#include "kit_setup.h"
#include "manage_host.h"
#include "options.h"
#include "progress_window.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace benchstore;

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kit::RegisterKitFonts();
    kit::InitialiseKit(QStringLiteral(VOKABO_BUILD_OUT_DIR));
    const std::string root = argc > 1 ? std::string(argv[1]) + "/"
                                      : (std::filesystem::temp_directory_path() / "vokabo-progress-bench").string() + "/";
    std::filesystem::remove_all(root);
    std::printf("generating the store and its history in %s ...\n", root.c_str());
    Generate(root);
    std::printf("%zu history records\n", GenerateHistory(root, TheClock().Now()));
    SetDataRoot(root);
    LoadOptions();
    LoadWordRegistry();
    LoadListRegistry();

    QWidget main;
    main.setGeometry(0, 0, 600, 600);
    main.show();
    manage::Host().mainWindow = &main;
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
        opens.push_back(Seconds([&] {
            manage::ProgressWindow *w = manage::OpenProgressWindow();
            w->repaint();
            QApplication::processEvents();
        }));
        manage::CurrentProgressWindow()->Close();
        QApplication::processEvents();
    }
    std::printf("open the progress window on all word files: median %.3f s (slowest %.3f s)\n", Median(opens),
                *std::max_element(opens.begin(), opens.end()));

    if (const char *show = std::getenv("PROGRESS_BENCH_SHOW")) {
        manage::OpenProgressWindow()->move(20, 20);
        QTimer::singleShot(std::atoi(show) * 1000, &app, &QApplication::quit);
        app.exec();
        if (manage::ProgressWindow *w = manage::CurrentProgressWindow()) w->Close();
    }

    CloseStudyHistory();
    std::filesystem::remove_all(root);
    return 0;
}
