#pragma once
// The options window of a multiple-choice exercise (MCOW): it edits the exercise's options record
// in place; " Done " closes it and has the exercise take the changes over.
#include "exercise_options.h"
#include "popup_window.h"

struct Store;

namespace kit {
class CheckBox;
class MultiTextControl;
class RadioButton;
class ScrollBox;
}  // namespace kit

namespace exercises {

class MultichoiceOptionsWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 320;
    static constexpr int Height = 411;

    // kind: 1 German shown, 2 English shown, 3 listening.
    MultichoiceOptionsWindow(Store &store, QWidget *exerciseWindow, MultichoiceOptions *record, int kind,
                             std::function<void()> onDone);

    void Close();

    kit::CheckBox *AutoprogressBox() const { return autoprogress_; }
    kit::MultiTextControl *AutoprogressText() const { return autoprogressText_; }
    kit::ScrollBox *DelayBox() const { return delay_; }
    kit::CheckBox *PlayRecordingBox() const { return playRecording_; }
    kit::ScrollBox *ChoicesBox() const { return choices_; }
    kit::CheckBox *ExerciseAloneBox() const { return alone_; }
    kit::RadioButton *TrainingButton() const { return training_; }
    kit::RadioButton *TestButton() const { return test_; }
    kit::Button *DoneButton() const { return done_; }
    bool ChoicesEnabled() const { return choicesEnabled_; }

protected:
    void CloseRequested() override { Close(); }

private:
    Store &store_;
    void BuildControls(int kind);
    void EnableChoices(bool on);
    void SelectMode(bool training);

    MultichoiceOptions *record_;
    std::function<void()> onDone_;
    bool choicesEnabled_ = true;
    kit::MultiTextControl *autoprogressText_ = nullptr;
    kit::CheckBox *autoprogress_ = nullptr;
    kit::ScrollBox *delay_ = nullptr;
    kit::CheckBox *playRecording_ = nullptr;
    kit::MultiTextControl *choicesText_ = nullptr;
    kit::ScrollBox *choices_ = nullptr;
    kit::CheckBox *alone_ = nullptr;
    kit::Button *done_ = nullptr;
    kit::RadioButton *training_ = nullptr;
    kit::RadioButton *test_ = nullptr;
};

// Opens the window for a record; nothing happens while one is open. onDone runs after " Done ".
void OpenMultichoiceOptions(Store &store, QWidget *exerciseWindow, MultichoiceOptions *record, int kind,
                            std::function<void()> onDone);
// Closes the window if it is open.
void CloseMultichoiceOptions();
MultichoiceOptionsWindow *OpenOptionsWindow();

}  // namespace exercises
