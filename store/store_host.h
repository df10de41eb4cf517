#pragma once
// What the store asks of the program around it: a message for the learner and a refresh of the
// main window's list of word files. The windows install these; without them nothing is shown.
#include <functional>
#include <string>

struct StoreHost {
    // A message box with OK only, owned by the main window.
    std::function<void(const std::string &text)> showMessage;
    // The list of installed word files changed.
    std::function<void()> wordFilesChanged;
};

void SetStoreHost(StoreHost host);
const StoreHost &CurrentStoreHost();
void StoreShowMessage(const std::string &text);
void StoreWordFilesChanged();
