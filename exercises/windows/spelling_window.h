#pragma once
// The spelling exercise's window: the meaning asked, the feedback line, the typing field, the
// on-screen keyboard, the information panel, the two option check boxes and the buttons.
#include "exercise_window.h"
#include "spelling_engine.h"

#include <QTimer>

#include <memory>

struct Store;

namespace kit {
class Button;
class CheckBox;
class KeyBoard;
class UnicodeDisplay;
}  // namespace kit

namespace exercises {

class SpellingFeedbackLine;
class SpellingInfoPanel;
class SpellingTypingField;

// Opens the spelling exercise on a word file: alone (standalone) or as the chain's last step.
void StartSpelling(Store &store, std::int32_t wordFileId, bool excludeCompleted, bool standalone);

class SpellingWindow : public ExerciseWindow {
public:
    SpellingWindow(Store &store, std::int32_t wordFileId, bool standalone);
    ~SpellingWindow() override;

    // The open spelling window, if any.
    static SpellingWindow *Current();
    // Makes the start checks; when they pass, builds and shows the window with the keyboard
    // holding the focus.
    bool Open(bool excludeCompleted);

    const SpellingEngine &Engine() const { return engine_; }
    kit::KeyBoard *KeyBoard() const { return keyboard_.get(); }
    kit::UnicodeDisplay *Question() const { return question_; }
    SpellingTypingField *TypingField() const { return field_; }
    SpellingFeedbackLine *FeedbackLine() const { return feedback_; }
    SpellingInfoPanel *InfoPanel() const { return info_; }
    kit::Button *ShowAnswerButton() const { return showAnswer_; }
    kit::Button *NextButton() const { return next_; }
    kit::CheckBox *AutoprogressBox() const { return autoprogressBox_; }
    kit::CheckBox *TestModeBox() const { return testModeBox_; }
    bool AutoprogressPending() const { return autoprogress_.isActive(); }

protected:
    void focusInEvent(QFocusEvent *) override;
    void changeEvent(QEvent *) override;

private:
    void Build();
    void Key(char16_t c);
    void ShowAnswer();
    void NextWord();
    void Sync();
    void FocusKeyBoard();
    void ReleaseExercise() override;

    SpellingEngine engine_;
    QTimer autoprogress_;
    kit::UnicodeDisplay *question_ = nullptr;
    SpellingFeedbackLine *feedback_ = nullptr;
    SpellingTypingField *field_ = nullptr;
    kit::Button *showAnswer_ = nullptr;
    kit::Button *next_ = nullptr;
    std::unique_ptr<kit::KeyBoard> keyboard_;
    SpellingInfoPanel *info_ = nullptr;
    kit::CheckBox *autoprogressBox_ = nullptr;
    kit::CheckBox *testModeBox_ = nullptr;
};

}  // namespace exercises
