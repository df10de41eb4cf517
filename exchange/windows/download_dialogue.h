#pragma once
// The download and import dialogue ("ImportDialogueWindow"): where word files come from, a link to
// the help section about them, and the way on to the Import command.
#include "popup_window.h"

struct Store;

namespace kit {
class Button;
class CheckBox;
class Hyperlink;
}  // namespace kit

namespace exchange {

// General option slot: 1 = go straight to the Import command.
// The help page's section the link opens.
extern const char WordFileSourcesSection[];

class DownloadDialogue : public kit::PopupWindow {
public:
    static constexpr int Width = 450;
    static constexpr int Height = 383;

    DownloadDialogue(Store &store, QWidget *owner);

    kit::Hyperlink *Link() const { return link_; }
    kit::Button *ImportButton() const { return import_; }
    kit::CheckBox *DoNotShowBox() const { return doNotShow_; }
    kit::Button *CloseButton() const { return close_; }

protected:
    // The close box closes like "Close" but leaves the check box unsaved.
    void CloseRequested() override { Close(false); }
    void PaintContent(QPainter &p) override;

private:
    Store &store_;
    void Close(bool keepChoice);
    void GoToImport();

    kit::Hyperlink *link_ = nullptr;
    kit::Button *import_ = nullptr;
    kit::CheckBox *doNotShow_ = nullptr;
    kit::Button *close_ = nullptr;
    bool closed_ = false;
};

// Greys the main window and opens the dialogue (the one of its kind).
DownloadDialogue *ShowImportDialogue(Store &store);
DownloadDialogue *CurrentImportDialogue();

}  // namespace exchange
