#include "manage_entries.h"

#include "all_words_manager.h"
#include "custom_builder_window.h"
#include "general_tools_window.h"
#include "main_window.h"
#include "manage_host.h"
#include "window_entries.h"
#include "word_file_manager.h"

void RegisterManageWindows()
{
    Entries().wordFileManager = [](int position) { manage::OpenWordFileManager(position); };
    Entries().generalManagementTools = [] { manage::OpenGeneralTools(); };
    manage::ManageHost &host = manage::Host();
    host.setMainEnabled = [](bool on) { SetMainEnabled(on); };
    // The launcher's all installed words manager and custom word-file builder.
    host.allWordsManager = [] { manage::OpenAllWordsManager(); };
    host.customBuilder = [] { manage::OpenCustomBuilder(); };
    host.refreshMain = [] {
        if (MainWindow *w = TheMainWindow()) {
            w->RefillWordFileList();
            w->ShowSelectedDetails();
        }
    };
}

void AttachManageWindows(MainWindow *window)
{
    manage::ManageHost &host = manage::Host();
    host.mainWindow = window;
    // The import registers itself before the main window is built; the launcher offers it only then.
    if (Entries().importWordFiles)
        host.importWordFiles = [] {
            SetMainEnabled(false);
            Entries().importWordFiles();
        };
}
