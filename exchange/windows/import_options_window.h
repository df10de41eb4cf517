#pragma once
// The import options window ("ListImportOptions"): what to do with duplicates, zeroed scores,
// the new word file's learning-list size and spoken recordings, asked before every import.
#include "import_options.h"
#include "popup_window.h"

struct Store;

namespace kit {
class Button;
class CheckBox;
class RadioButton;
class ScrollBox;
}  // namespace kit

namespace exchange {

enum ImportOptionsAnswer { ImportOptionsOk = 1, ImportOptionsCancel = 2 };

class ImportOptionsWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 400;
    // 20 pixels taller than the classic window, for the recordings row above the buttons.
    static constexpr int Height = 263;

    // path: the file about to be imported (decides whether zeroing scores applies).
    ImportOptionsWindow(Store &store, QWidget *owner, const QString &path);
    // Shows the window, waits for an answer, saves the options whatever it is.
    int Ask();

    const ImportOptions &Options() const { return options_; }
    kit::RadioButton *ModeButton(int mode) const { return modes_[mode]; }
    kit::CheckBox *OrphansBox() const { return orphans_; }
    kit::CheckBox *ZeroScoresBox() const { return zeroScores_; }
    kit::ScrollBox *SizeBox() const { return sizeBox_; }
    kit::CheckBox *RecordingsBox() const { return recordings_; }
    kit::Button *OkButton() const { return ok_; }
    kit::Button *CancelButton() const { return cancel_; }

protected:
    void CloseRequested() override { Answer(ImportOptionsCancel); }

private:
    Store &store_;
    void ChooseMode(int mode);
    void Answer(int answer) { EndModal(answer); }

    ImportOptions options_;
    kit::RadioButton *modes_[3] = {};
    kit::CheckBox *orphans_ = nullptr;
    kit::CheckBox *zeroScores_ = nullptr;
    kit::ScrollBox *sizeBox_ = nullptr;
    kit::CheckBox *recordings_ = nullptr;
    kit::Button *ok_ = nullptr;
    kit::Button *cancel_ = nullptr;
};

// Asks for the import options of the file at path over owner: an ImportOptionsAnswer.
int ShowImportOptions(Store &store, QWidget *owner, const QString &path);

}  // namespace exchange
