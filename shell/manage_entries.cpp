/*
 * Connects the main window and the management windows through two shared tables of callbacks, so
 * that neither side calls the other directly. RegisterManageWindows fills both tables with lambdas
 * that hold the store by reference, so the store must outlive them. AttachManageWindows runs later
 * and adds what depends on the finished window.
 */
#include "manage_entries.h"

#include "all_words_manager.h"
#include "custom_builder_window.h"
#include "general_tools_window.h"
#include "learning_list_manager.h"
#include "main_window.h"
#include "manage_host.h"
#include "window_entries.h"
#include "word_file_manager.h"

void RegisterManageWindows(Store &store)
{
    Entries().wordFileManager = [&store](int position) { manage::OpenWordFileManager(store, position); };
    Entries().generalManagementTools = [&store] { manage::OpenGeneralTools(store); };
    manage::ManageHost &host = manage::Host();
    host.setMainEnabled = [](bool on) { SetMainEnabled(on); };
    host.learningListManager = [&store](int position) { manage::OpenLearningListManager(store, position); };
    // The launcher's all installed words manager and custom word-file builder.
    host.allWordsManager = [&store] { manage::OpenAllWordsManager(store); };
    host.customBuilder = [&store] { manage::OpenCustomBuilder(store); };
    host.refreshMain = [] {
        // The window is looked up at each call, so a refresh while there is none does nothing.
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
            // The main window is disabled before the import starts, as the entry itself is only a
            // plain call.
            SetMainEnabled(false);
            Entries().importWordFiles();
        };
}
