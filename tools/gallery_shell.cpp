// The main window as a newcomer first sees it (the demonstration files just installed), the same
// window busy, the About window and the splash, over a data root of their own.
#include <QTemporaryDir>

#include "about_window.h"
#include "data_root.h"
#include "exchange_dialogues.h"
#include "exercise_sequence.h"
#include "gallery.h"
#include "main_window.h"
#include "options.h"
#include "splash.h"
#include "window_entries.h"
#include "word_files.h"
#include "words.h"

namespace gallery {

namespace {

constexpr int DemoOfferSlot = 30;

// Every window the main window opens counts as built, so its buttons show as a learner sees them.
void PretendEveryWindowIsBuilt(MainWindow &window)
{
    for (int kind = 0; kind < ExerciseKindCount; ++kind)
        Exercises().Register(static_cast<Exercise>(kind), [](std::int32_t, bool, bool) {});
    Entries().wordFileManager = [](int) {};
    Entries().installDemoWordFile = [&window](const QString &path) { return InstallShippedWordFile(&window, path); };
}

}  // namespace

bool ShellWindows(const QString &folder, const QString &startFolder)
{
    QTemporaryDir root;
    if (!root.isValid()) return false;
    PrepareDataFolders(root.path().toStdString() + "/");
    if (!LoadOptions()) return false;
    // The demonstration offer is answered as "do not ask again", which installs the files.
    SetOption(DemoOfferSlot, 1);

    bool ok = true;
    {
        MainWindow window(startFolder);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        PretendEveryWindowIsBuilt(window);
        window.show();
        window.OfferDemoWordFiles();
        ok = Save(&window, folder, QStringLiteral("main_window")) && ok;
        window.SetMainEnabled(false);
        ok = Save(&window, folder, QStringLiteral("main_window_busy")) && ok;
        window.SetMainEnabled(true);

        AboutWindow about(&window, {});
        about.setAttribute(Qt::WA_DontShowOnScreen);
        about.show();
        ok = Save(&about, folder, QStringLiteral("about")) && ok;
    }
    Entries() = {};
    Exercises() = {};

    Splash splash(nullptr, startFolder + QStringLiteral("res/splash.bmp"));
    splash.setAttribute(Qt::WA_DontShowOnScreen);
    splash.show();
    return Save(&splash, folder, QStringLiteral("splash")) && ok;
}

}  // namespace gallery
