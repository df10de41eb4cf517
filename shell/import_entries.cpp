/*
 * Wires the import windows to the program through two tables: the host holds what they call back,
 * the entries what the main window may start. Registration comes first, then the main window is
 * built, then it is attached as owner. ImportWhenFree serves files that arrive before the window
 * can take them.
 */
#include "import_entries.h"

#include "app_paths.h"
#include "download_dialogue.h"
#include "exchange_dialogues.h"
#include "help_window.h"
#include "import_command.h"
#include "import_host.h"
#include "main_window.h"
#include "window_entries.h"

#include <QTimer>

void RegisterImportWindows(Store &store)
{
    exchange::ImportHost &host = exchange::ImportWindowsHost();
    host.setMainEnabled = [](bool on) { SetMainEnabled(on); };
    host.mainAvailable = [] { return TheMainWindow() && TheMainWindow()->MainEnabled(); };
    host.dialogueCallbacks = [](QWidget *owner) { return DialogueCallbacks(owner); };
    host.openHelp = [](const QString &section) {
        OpenHelpWindow(TheMainWindow(), StartFolder() + QStringLiteral("help/index.html"), section);
    };
    host.imported = [](const std::string &summary, std::int32_t listId) {
        // The new word file is selected before the message appears, so the list already shows it.
        if (MainWindow *window = TheMainWindow()) {
            window->SelectWordFile(listId);
            DialogueCallbacks(window).Message(summary);
        }
    };
    Entries().importWordFiles = [&store] { exchange::ImportWordFile(store); };
    Entries().downloadAndImport = [&store] { exchange::ShowImportDialogue(store); };
    Entries().importFiles = [&store](const QStringList &files) { exchange::ImportFiles(store, files); };
}

void AttachImportWindows(MainWindow *window)
{
    exchange::ImportWindowsHost().mainWindow = window;
}

void ImportWhenFree(Store &store, const QStringList &files)
{
    MainWindow *window = TheMainWindow();
    if (!window) return;
    if (window->isVisible() && window->MainEnabled() && !exchange::ImportRunning())
        return exchange::ImportFiles(store, files);
    // Tries again every 250 ms without a limit. The window is the timer's context, so destroying
    // it drops a waiting try; files is copied because the caller's list may be gone by then.
    QTimer::singleShot(250, window, [&store, files] { ImportWhenFree(store, files); });
}
