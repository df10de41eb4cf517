#pragma once
// What the management windows ask of the program around them. The shell fills this in when it
// registers them; an empty entry is a window not part of the build, and its button stays disabled.
#include <QString>

#include <functional>

class QWidget;

namespace manage {

struct ManageHost {
    // The main window: owner of every management window and of their messages.
    QWidget *mainWindow = nullptr;
    // Greys the main window (false) or gives it back (true), refilling its word-file list.
    std::function<void(bool on)> setMainEnabled;
    // Refills the main window's word-file list and details after a change.
    std::function<void()> refreshMain;

    // Windows of other parts of the program, opened while the main window stays disabled.
    std::function<void(int position)> learningListManager;
    std::function<void()> allWordsManager;
    std::function<void()> importWordFiles;
    std::function<void()> customBuilder;
};

ManageHost &Host();

// The host's services, safe while an entry is empty.
void SetMainEnabled(bool on);
void RefreshMain();

}  // namespace manage
