/*
 * Asks which kind of file a word list is exported to and returns the choice as an
 * ExportTypeAnswer. ShowExportType builds the window and waits in Ask; OK turns the state of the
 * buttons and the box into an answer, while Cancel or a close request answers ExportCancelled.
 */
#include "export_type_window.h"

#include "button.h"
#include "check_box.h"
#include "frame_box.h"
#include "window_placement.h"

namespace manage {

ExportTypeWindow::ExportTypeWindow(QWidget *owner)
    : ManageWindow(owner, QStringLiteral("ExportType"), QStringLiteral("List Export Type"), Width, Height)
{
    // ShowExportType keeps the window on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    AddHeading(23, 30, QStringLiteral("Select List Export File Type:"));
    new kit::FrameBox(this, 20, 48, 313, 73);
    xfl_ = new kit::RadioButton(
        this, nullptr, QStringLiteral("XFL file (native format)"), 30, 59, 200, true, true,
        [this](int, int) { ChooseText(false); }, 0);
    recordings_ =
        new kit::CheckBox(this, nullptr, QStringLiteral("Include Word Sound Recordings."), 45, 76, -1, 0, false, {}, 0);
    text_ = new kit::RadioButton(
        this, nullptr, QStringLiteral("Tab Delimited *.txt file."), 30, 95, 200, false, true,
        [this](int, int) { ChooseText(true); }, 1);
    ok_ = AddButton(
        285, 136, QStringLiteral("OK"), QStringLiteral("Click to proceed with Word File Export."), -1, [this] {
            // Text is tested first, so a recordings box left ticked does not matter then: text
            // with the tick still answers ExportText.
            Answer(text_->IsSelected() ? ExportText : recordings_->IsChecked() ? ExportXflWithRecordings : ExportXfl);
        });
    cancel_ = AddButton(195, 136, QStringLiteral("Cancel"), QStringLiteral("Click to Cancel Word File Export."), -1,
                        [this] { Answer(ExportCancelled); });
    SetTabChain({ok_, recordings_, cancel_}, ok_);
    kit::CentreOver(this, owner);
}

void ExportTypeWindow::ChooseText(bool text)
{
    // The two buttons are kept opposite by hand, and recordings can be chosen for XFL alone.
    xfl_->SetSelected(!text);
    text_->SetSelected(text);
    recordings_->Enable(!text);
}

int ExportTypeWindow::Ask()
{
    return RunModal(ExportCancelled);
}

int ShowExportType(QWidget *owner)
{
    ExportTypeWindow window(owner);
    return window.Ask();
}

}  // namespace manage
