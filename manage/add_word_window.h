#pragma once
// The add and edit word window ("AddWord"): the German word, its description, its type and its
// recording. Saving writes the word through the store and tells the opener.
#include "word_record.h"
#include "grip_width.h"
#include "manage_window.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

struct Store;

namespace kit {
class Button;
class CheckBox;
class FrameWindow;
class MyEdit;
class MyEditMulti;
class RadioButton;
class ResizeGrip;
class SmallButton;
}  // namespace kit
namespace sound {
class RecorderControl;
}

namespace manage {

class AddWordWindow : public ManageWindow {
public:
    // After every successful save: the saved record and whether the word is new.
    using SavedCallback = std::function<void(const WordRecord &record, bool isNew)>;
    static constexpr int DefaultWidth = 382;
    static constexpr int Height = 383;

    // The run-time settings of add mode, kept for the program's run.
    static bool clearAllWhenSaving;
    static bool closeAfterSaving;

    AddWordWindow(Store &store, QWidget *opener, std::int32_t listId, const WordRecord *edited, SavedCallback onSaved);
    ~AddWordWindow() override;

    bool EditMode() const { return edited_ != nullptr; }
    void Save();
    void Close();
    // Puts the German word, spoken by the program's voice, into the recorder.
    void SpeakWord();

    // Controls, for the windows' tests.
    kit::MyEdit *WordField() const { return word_; }
    kit::MyEditMulti *DescriptionField() const { return description_; }
    kit::MyEdit *OtherTypeField() const { return otherType_; }
    kit::CheckBox *ClearAllBox() const { return clearAll_; }
    kit::CheckBox *CloseAfterBox() const { return closeAfter_; }
    kit::Button *SaveButton() const { return save_; }
    kit::Button *CancelButton() const { return cancel_; }
    kit::ResizeGrip *Grip() const { return grip_; }
    sound::RecorderControl *Recorder() const { return recorder_; }
    kit::SmallButton *SpeakButton() const { return speak_; }
    int SelectedType() const;
    void SelectType(int type);

protected:
    void LayOutWidth() override;
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;
    void focusInEvent(QFocusEvent *) override;

private:
    Store &store_;
    void BuildControls();
    void ClearForNextWord();
    int DescriptionWidth() const { return width_ * 200 / DefaultWidth; }

    QPointer<QWidget> opener_;
    std::int32_t listId_;
    std::unique_ptr<WordRecord> edited_;
    SavedCallback onSaved_;
    int width_;
    int extra_;
    bool closed_ = false;
    const GripWidth gripRule_ {DefaultWidth};

    kit::MyEdit *word_ = nullptr;
    kit::MyEditMulti *description_ = nullptr;
    kit::FrameWindow *typeFrame_ = nullptr;
    kit::RadioButton *types_[4] {};
    kit::MyEdit *otherType_ = nullptr;
    sound::RecorderControl *recorder_ = nullptr;
    kit::SmallButton *speak_ = nullptr;
    kit::CheckBox *clearAll_ = nullptr;
    kit::CheckBox *closeAfter_ = nullptr;
    kit::Button *cancel_ = nullptr;
    kit::Button *save_ = nullptr;
    kit::ResizeGrip *grip_ = nullptr;
};

// Opens the window in add mode for the word file (or -1 for none), replacing one already open.
AddWordWindow *OpenAddWord(Store &store, QWidget *opener, std::int32_t listId, AddWordWindow::SavedCallback onSaved);
// Opens the window in edit mode for a word held by the word file.
AddWordWindow *OpenEditWord(Store &store, QWidget *opener, const WordRecord &record, std::int32_t listId,
                            AddWordWindow::SavedCallback onSaved);
// The window open now, if any.
AddWordWindow *CurrentWordEditor();

}  // namespace manage
