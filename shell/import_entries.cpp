#include "import_entries.h"

#include "exchange_dialogues.h"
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
    Entries().importWordFiles = [] { exchange::ImportWordFile(); };
}

void AttachImportWindows(MainWindow *window)
{
    exchange::ImportWindowsHost().mainWindow = window;
}
