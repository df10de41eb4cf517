#pragma once
// The right-hand panel of the main window: one button per exercise, "Exercises to Complete
// List" for the chain, and "Exclude completed words".
#include "exercise_sequence.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

struct Store;

namespace kit {
class Button;
class CheckBox;
class FrameWindow;
class InstructionsPanel;
}  // namespace kit

class ExercisePanel {
public:
    // selectedList gives the identifier of the word file marked in the main window's list (-1: none).
    ExercisePanel(Store &store, QWidget *owner, kit::InstructionsPanel *instructions, const ExerciseTable &table,
                  ExerciseSequence &sequence, std::function<std::int32_t()> selectedList);
    ~ExercisePanel();

    // Enables or disables every button and the check box; buttons of exercises that cannot be
    // started yet stay disabled.
    void EnableExercisePanel(bool on);
    // The available or greyed look.
    void SetExercisePanelAvailable(bool on);
    bool ExcludeCompleted() const { return excludeCompleted_; }

    static constexpr int ButtonCount = 8;
    kit::Button *ButtonAt(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    kit::CheckBox *ExcludeBox() const { return exclude_; }
    // Whether the button can do anything in this build.
    bool Startable(int index) const;

private:
    Store &store_;
    void Press(int index);

    const ExerciseTable &table_;
    ExerciseSequence &sequence_;
    std::function<std::int32_t()> selectedList_;
    kit::FrameWindow *frame_ = nullptr;
    std::array<kit::Button *, ButtonCount> buttons_ {};
    kit::CheckBox *exclude_ = nullptr;
    bool excludeCompleted_ = true;
    bool enabled_ = false;
};
