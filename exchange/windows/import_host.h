#pragma once
// What the import windows ask of the program around them. The shell fills this in when it
// registers them; tests fill it with stand-ins.
#include "exchange_callbacks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace exchange {

struct ImportHost {
    // The main window: owner of the import windows, the progress dialogue and the messages.
    QWidget *mainWindow = nullptr;
    // Greys the main window (false) or gives it back (true), refilling its word-file list.
    std::function<void(bool on)> setMainEnabled;
    // False while another window holds the main window greyed; files handed in then wait no import.
    std::function<bool()> mainAvailable;
    // The progress dialogue and message boxes over the owner (run on the GUI thread only).
    std::function<ExchangeCallbacks(QWidget *owner)> dialogueCallbacks;
    // The open-file dialogue; empty = the standard one. Returns the chosen path or an empty text.
    std::function<QString(QWidget *owner)> chooseFile;
    // After each import that made a word file: shows the summary and brings the word file into view.
    std::function<void(const std::string &summary, std::int32_t listId)> imported;
    // Opens the program's help at a section (an anchor of the help page).
    std::function<void(const QString &section)> openHelp;
};

ImportHost &ImportWindowsHost();

}  // namespace exchange
