#pragma once
#include <QStringList>

struct Store;

// Hands the import windows what they need of the program and opens them from the main window.
class MainWindow;

// Before the main window is built (its buttons follow what is registered).
void RegisterImportWindows(Store &store);
// Once it stands: the owner of the import windows.
void AttachImportWindows(MainWindow *window);

// Imports the files once the main window is shown and free (no other window open, no import running).
void ImportWhenFree(Store &store, const QStringList &files);
