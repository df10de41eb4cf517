/*
 * Shows a launcher whose buttons hand the user over to another management window. Such a button
 * closes the launcher without giving the main window back, then calls the stored opener, so the
 * main window stays disabled across the change. Leaving by Exit or a close request enables it
 * again. One launcher is tracked at a time, and opening another closes the one before it.
 */
#include "general_tools_window.h"

#include "button.h"
#include "frame_box.h"
#include "manage_host.h"
#include "new_word_file_window.h"
#include "option_slots.h"
#include "progress_window.h"
#include "saved_offset.h"

#include <QPointer>

namespace manage {
namespace {

// QPointer turns null when the window is deleted, so no dangling pointer is left here.
QPointer<GeneralToolsWindow> current;

}  // namespace

GeneralToolsWindow::GeneralToolsWindow(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("General Management Tools"), QStringLiteral("General Management Tools"), Width,
                   Height),
      store_(store)
{
    AddInstructions(280, 50, 202, 145, 80, 42);
    AddHeading(23, 30, QStringLiteral("General Management Tools:"));
    AddHeading(283, 30, QStringLiteral("Help:"));
    new kit::FrameBox(this, 20, 50, 240, 145);
    const ManageHost &host = Host();
    allWords_ =
        HandOverButton(66, "Manage All Installed Words", "Open the Global Word Manager", 83, host.allWordsManager);
    import_ = HandOverButton(96, "Download & Import Word File", "Open the Download & Import Word File Dialogue", 84,
                             host.importWordFiles);
    // Captures the store rather than this, because the launcher has already been closed when the
    // opener runs.
    newWordFile_ = HandOverButton(126, "Create a new Word File", "Open the New Word File Dialogue", 36,
                                  [&store = store_] { OpenNewWordFileWindow(store); });
    custom_ = HandOverButton(156, "Create a Custom Word File", "Open the Custom Word File Creation Dialogue", 85,
                             host.customBuilder);
    HandOverButton(208, "Progress at a Glance", "Open the Progress Window", 80,
                   [&store = store_] { OpenProgressWindow(store); });
    exit_ = AddButton(431, 208, QStringLiteral("Exit"), QStringLiteral("Close General Management Tools Window"), 82,
                      [this] { Close(true); });
    SetTabChain({allWords_, import_, newWordFile_, custom_, exit_}, allWords_);
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::GeneralToolsOffset));
    MoveToPlace();
}

kit::Button *GeneralToolsWindow::HandOverButton(int y, const char *caption, const char *tooltip, int topic,
                                                std::function<void()> open)
{
    // Tested before open is moved into the lambda; afterwards its state would be unspecified.
    const bool available = static_cast<bool>(open);
    kit::Button *button = AddButton(34, y, QString::fromLatin1(caption), QString::fromLatin1(tooltip), topic,
                                    [this, open = std::move(open)] {
                                        Close(false);
                                        open();
                                    });
    button->Enable(available);
    return button;
}

void GeneralToolsWindow::Close(bool returnToMain)
{
    // A repeated close does nothing, so a late call cannot enable the main window behind the
    // window opened next.
    if (closed_) return;
    closed_ = true;
    Dispose();
    if (returnToMain) SetMainEnabled(true);
}

GeneralToolsWindow *OpenGeneralTools(Store &store)
{
    // The false keeps the main window disabled while one launcher replaces another.
    if (current) current->Close(false);
    SetMainEnabled(false);
    return ShowInFront(current, new GeneralToolsWindow(store, Host().mainWindow));
}

GeneralToolsWindow *CurrentGeneralTools()
{
    // A launcher that still exists but is hidden counts as none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
