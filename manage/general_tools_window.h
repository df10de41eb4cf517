#pragma once
// The general management tools ("General Management Tools"): the launcher of the management
// windows not tied to one word file. A button whose window is not part of the build stays disabled.
#include "manage_window.h"

struct Store;

namespace kit {
class Button;
}

namespace manage {

class GeneralToolsWindow : public ManageWindow {
public:
    static constexpr int Width = 502;
    static constexpr int Height = 241;

    GeneralToolsWindow(Store &store, QWidget *owner);

    void Close(bool returnToMain);

    kit::Button *AllWordsButton() const { return allWords_; }
    kit::Button *ImportButton() const { return import_; }
    kit::Button *NewWordFileButton() const { return newWordFile_; }
    kit::Button *CustomButton() const { return custom_; }
    kit::Button *ExitButton() const { return exit_; }

protected:
    void CloseRequested() override { Close(true); }

private:
    Store &store_;
    // A button that closes the launcher and opens the window of an entry; disabled without one.
    kit::Button *HandOverButton(int y, const char *caption, const char *tooltip, int topic, std::function<void()> open);

    bool closed_ = false;
    kit::Button *allWords_ = nullptr;
    kit::Button *import_ = nullptr;
    kit::Button *newWordFile_ = nullptr;
    kit::Button *custom_ = nullptr;
    kit::Button *exit_ = nullptr;
};

// Greys the main window and opens the launcher.
GeneralToolsWindow *OpenGeneralTools(Store &store);
GeneralToolsWindow *CurrentGeneralTools();

}  // namespace manage
