#pragma once
// The export type window ("ExportType"): XFL with or without recordings, or tab-delimited text.
#include "manage_window.h"

namespace kit {
class Button;
class CheckBox;
class RadioButton;
}  // namespace kit

namespace manage {

enum ExportTypeAnswer { ExportCancelled = 0, ExportXfl = 1, ExportXflWithRecordings = 2, ExportText = 3 };

class ExportTypeWindow : public ManageWindow {
public:
    static constexpr int Width = 355;
    static constexpr int Height = 169;

    explicit ExportTypeWindow(QWidget *owner);
    // Shows the window and waits until it is answered.
    int Ask();

    kit::RadioButton *TextButton() const { return text_; }
    kit::CheckBox *RecordingsBox() const { return recordings_; }
    kit::Button *OkButton() const { return ok_; }
    kit::Button *CancelButton() const { return cancel_; }

protected:
    void CloseRequested() override { Answer(ExportCancelled); }

private:
    void ChooseText(bool text);
    void Answer(int answer) { EndModal(answer); }

    kit::RadioButton *xfl_ = nullptr;
    kit::RadioButton *text_ = nullptr;
    kit::CheckBox *recordings_ = nullptr;
    kit::Button *ok_ = nullptr;
    kit::Button *cancel_ = nullptr;
};

// Asks for the export type over owner: an ExportTypeAnswer.
int ShowExportType(QWidget *owner);

}  // namespace manage
