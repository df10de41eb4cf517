#pragma once
// The window of a multiple-choice exercise: the question, the five choice rows, the feedback
// line, the information panel and the buttons, drawing the engine's state.
#include "exercise_window.h"
#include "multichoice_engine.h"

#include <QPointer>
#include <QTimer>

#include <memory>

struct Store;

namespace kit {
class Button;
class FrameWindow;
class UnicodeDisplay;
}  // namespace kit
namespace sound {
class RecorderControl;
class SpeakerButton;
}  // namespace sound

namespace exercises {

class ChoiceArea;
class PaintedPanel;

// Starts the exercise on a word file (its main-window button: standalone; the chain: not, with
// excludeCompleted set). Nothing happens while a window of this exercise is open.
void StartMultichoice(Store &store, MultichoiceKind kind, std::int32_t wordFileId, bool excludeCompleted,
                      bool standalone);

class MultichoiceWindow : public ExerciseWindow {
public:
    MultichoiceWindow(Store &store, MultichoiceKind kind, std::int32_t wordFileId, bool standalone);
    ~MultichoiceWindow() override;

    // The open window of an exercise, if any.
    static MultichoiceWindow *Current(MultichoiceKind kind);

    const MultichoiceEngine &Engine() const { return engine_; }
    ChoiceArea *Choices() const { return choices_; }
    kit::UnicodeDisplay *QuestionDisplay() const { return question_; }
    sound::SpeakerButton *Speaker() const { return speaker_; }
    sound::RecorderControl *Recorder() const { return recorder_; }
    kit::Button *ShowAnswerButton() const { return showAnswer_; }
    kit::Button *NextButton() const { return next_; }
    kit::Button *OptionsButton() const { return optionsButton_; }
    bool AutoprogressPending() const { return autoprogress_.isActive(); }

    // The options window's " Done ".
    void ApplyOptions();

protected:
    void CloseCompanions() override;
    void ReleaseExercise() override;

private:
    friend void StartMultichoice(Store &, MultichoiceKind, std::int32_t, bool, bool);
    bool Begin(bool excludeCompleted);
    void BuildControls();
    void SetUpQuestion(int position);
    void ShowQuestion();
    void Answer(int row);
    void PlayRow(int row);
    void NextWord();
    void ShowAnswer();
    void OpenOptions();
    void PlayQuestionOnSpeaker();
    void Refresh();
    void PaintFeedback(QPainter &p) const;
    void PaintInformation(QPainter &p) const;

    MultichoiceKind kind_;
    MultichoiceEngine engine_;
    QTimer autoprogress_;
    kit::UnicodeDisplay *question_ = nullptr;
    sound::SpeakerButton *speaker_ = nullptr;
    sound::RecorderControl *recorder_ = nullptr;
    PaintedPanel *feedback_ = nullptr;
    kit::FrameWindow *choiceFrame_ = nullptr;
    ChoiceArea *choices_ = nullptr;
    PaintedPanel *info_ = nullptr;
    kit::Button *showAnswer_ = nullptr;
    kit::Button *next_ = nullptr;
    kit::Button *optionsButton_ = nullptr;
};

}  // namespace exercises
