#include "import_entries.h"

#include "app_paths.h"
#include "download_dialogue.h"
#include "exchange_dialogues.h"
#include "help_window.h"
#include "import_command.h"
#include "import_host.h"
#include "main_window.h"
#include "window_entries.h"

void RegisterImportWindows()
{
    exchange::ImportHost &host = exchange::ImportWindowsHost();
    host.setMainEnabled = [](bool on) { SetMainEnabled(on); };
    host.mainAvailable = [] { return TheMainWindow() && TheMainWindow()->MainEnabled(); };
    host.dialogueCallbacks = [](QWidget *owner) { return DialogueCallbacks(owner); };
    host.openHelp = [](const QString &section) {
        OpenHelpWindow(TheMainWindow(), StartFolder() + QStringLiteral("help/index.html"), section);
    };
    Entries().importWordFiles = [] { exchange::ImportWordFile(); };
    Entries().downloadAndImport = [] { exchange::ShowImportDialogue(); };
}

void AttachImportWindows(MainWindow *window)
{
    exchange::ImportWindowsHost().mainWindow = window;
}
