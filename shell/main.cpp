// Start-up: one copy per user and data folder, the data folder, the options, the main window.
#include "app_paths.h"
#include "command_line.h"
#include "data_root.h"
#include "exchange_dialogues.h"
#include "exercise_registration.h"
#include "fatal_error.h"
#include "fonts.h"
#include "import_entries.h"
#include "kit_env.h"
#include "main_window.h"
#include "manage_entries.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "play_sound.h"
#include "single_instance.h"
#include "startup.h"
#include "store.h"
#include "store_host.h"
#include "store_start.h"
#include "vokabo_application.h"
#include "window_entries.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

// Runs f on the GUI thread and waits for it (the store may report from an import's worker thread).
void OnGuiThread(const std::function<void()> &f)
{
    // On the GUI thread itself a blocking queued call would wait for its own event loop and
    // deadlock, so f runs directly.
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

void InstallHandlers(Store &store)
{
    // The box runs inside OnGuiThread, which waits for it, so info can be captured by reference.
    // Only a warning gets the main window as its parent.
    SetFatalErrorHandler([](const FatalErrorInfo &info) {
        OnGuiThread([&] { FatalErrorBox(info, info.icon == FatalIcon::Warning ? TheMainWindow() : nullptr)->exec(); });
    });
    SetStoreHost(store,
                 {[](const std::string &text) {
                      OnGuiThread(
                          [&] { kit::MyMessageBox(TheMainWindow(), QString::fromStdString(text), kit::kMessageOk); });
                  },
                  [] { OnGuiThread([] { RefillWordFileList(); }); }});
}

// --help and --version answer without a display and without touching the data folder.
std::optional<int> AnswerWithoutWindows(int argc, char *argv[])
{
    QStringList raw;
    for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ParseCommandLine(raw);
    if (line.action != CommandLine::Action::Help && line.action != CommandLine::Action::Version) return std::nullopt;
    QCoreApplication core(argc, argv);
    if (line.action == CommandLine::Action::Version)
        std::printf("vokabo %s\n", VOKABO_VERSION);
    else
        std::printf("%s", qPrintable(CommandLineHelp(StartFolder(), DataRootFromArguments(raw))));
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Stands before the application object because Qt allows one at a time; the one made for the
    // answer is gone when the call returns.
    if (const auto answered = AnswerWithoutWindows(argc, argv)) return *answered;
    VokaboApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vokabo"));
    QApplication::setDesktopFileName(QStringLiteral("vokabo"));
    const QString root = DataRootFromArguments(QApplication::arguments());

    // Files named on the command line are made absolute before the current folder changes.
    const CommandLine line = ParseCommandLine(QApplication::arguments());
    // Wrong arguments end the program with code 2 before another copy is contacted or the store is
    // opened.
    if (line.action == CommandLine::Action::Wrong) {
        std::fprintf(stderr, "vokabo: %s\nTry vokabo --help.\n", qPrintable(line.problem));
        return 2;
    }
    const QStringList &files = line.files;
    SingleInstance single(root);
    // With files, the running copy is handed them; without, it is only asked to come forward. True
    // means it took over, so this copy ends with 0 before it touches the store.
    if (files.isEmpty() ? single.AskRunningCopyToRaise() : single.HandOverFiles(files)) return 0;

    Store store;
    // Installed before StartStore, so errors while opening the data already have a way to the
    // learner. TheMainWindow() is still null at that point.
    InstallHandlers(store);
    // Held until the program ends: vokabo-cli does not write beside it.
    const StoreStart start = StartStore(store, root.toStdString());
    if (start.result == StartResult::InUse || start.result == StartResult::ReadOnly ||
        start.result == StartResult::WriteFailed)
        FatalError({start.message, "Vokabo", FatalIcon::Error, 1});
    const QString startFolder = StartFolder();
    QDir::setCurrent(startFolder);
    kit::RegisterKitFonts();
    sound::SetInterfaceSoundFolder(startFolder.toStdString());
    kit::SetSoundHandler(sound::PlayInterfaceSound);
    // These two results are reported only after fonts and sounds are set up, unlike the three
    // above.
    if (start.result == StartResult::NoOptions) FatalError({start.message, "Vokabo", FatalIcon::Error, 0});
    if (start.result == StartResult::Damaged) FatalError({start.message, "Vokabo", FatalIcon::Error, 1});

    // The screen the saved corner is on, else the primary one.
    const QScreen *screen = QGuiApplication::screenAt(
        QPoint(GetOption(store, OptionSlot::MainLeft), GetOption(store, OptionSlot::MainTop)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Rect takes edges, so the right one is left plus width: an area starting at 1920 and 1920
    // wide ends at 3840, where QRect::right() would give 3839.
    const Point at =
        StartPosition(GetOption(store, OptionSlot::StartedBefore) == 0, GetOption(store, OptionSlot::MainLeft),
                      GetOption(store, OptionSlot::MainTop),
                      Rect {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
                      MainWindow::Width, MainWindow::Height);
    // Registering comes before the main window is built, because its constructor enables the Tools
    // and Import buttons by the entries it finds. The attach calls need the finished window and
    // follow it.
    RegisterExercises(store);
    Entries().installDemoWordFile = [&store](const QString &path) {
        return InstallShippedWordFile(store, TheMainWindow(), path);
    };
    RegisterImportWindows(store);
    RegisterManageWindows(store);
    // The result is kept and reported after the window is built, so a message through the store
    // host finds it as parent.
    const WriteResult loaded = LoadStore(store);
    MainWindow window(store, startFolder);
    StoreReport(store, loaded);
    AttachImportWindows(&window);
    AttachManageWindows(&window);
    window.move(at.x, at.y);
    window.RestoreSelection(GetOption(store, OptionSlot::SelectedWordFile));
    single.Listen([&window] { window.BringToFront(); },
                  [&store, &window](const QStringList &handed) {
                      window.BringToFront();
                      ImportWhenFree(store, handed);
                  });
    window.Start();
    // The event loop does not run yet and the window may not be free; ImportWhenFree then waits by
    // timer, so the files can be passed on already.
    if (!files.isEmpty()) ImportWhenFree(store, files);
    return QApplication::exec();
}
