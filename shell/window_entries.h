#pragma once
// How the main window opens the windows that live elsewhere. A window that is not part of the
// build has no entry, and the button that would open it stays disabled.
#include <QString>
#include <QStringList>

#include <functional>

struct WindowEntries {
    std::function<void(int position)> wordFileManager;  // for the word file at this registry position
    std::function<void()> generalManagementTools;
    std::function<void()> importWordFiles;                         // the file dialogue of the exchange import
    std::function<void()> downloadAndImport;                       // the dialogue shown before the first import
    std::function<void(const QStringList &paths)> importFiles;     // files dropped on the main window
    std::function<bool(const QString &path)> installDemoWordFile;  // imports one demonstration file
};

WindowEntries &Entries();
