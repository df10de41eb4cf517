#pragma once
// The Import command: the open-file dialogue, the options window, and the import itself. Exchange
// files import on a worker thread behind a progress dialogue while the main window stays greyed
// but responsive; text lists import on the GUI thread. One import runs at a time.
#include <QStringList>

struct Store;

namespace exchange {

// The main window's Import command (the main window is greyed by the caller or here).
void ImportWordFile(Store &store);
// Imports the files one after another, each after its options window (files dropped on the main
// window or handed over on the command line). Refused with a message while an import runs or
// another window holds the main window.
void ImportFiles(Store &store, const QStringList &paths);
bool ImportRunning();

}  // namespace exchange
