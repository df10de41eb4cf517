#pragma once
// What every exercise window shares: a popup of the main window with the caption bar, the ruled
// background and the frame, opened at its saved offset, with "Close" and (in a chain) "Next
// Exercise", and the closing steps that hand back to the main window or the chain.
#include "exercise_sound.h"
#include "popup_window.h"

#include <cstdint>

struct Store;

namespace exercises {

struct ExerciseWindowLook {
    QString className;  // the window's objectName
    QString title;      // in the caption bar
    int width = 0;
    int height = 0;
    int offsetSlot = -1;              // general-option slots offset and offset + 1
    bool centredWhenUnsaved = false;  // else an unsaved offset opens on the main window's corner
};

// Plays one of the exercises' interface sounds.
void PlayExerciseSound(ExerciseSound sound);

class ExerciseWindow : public kit::PopupWindow {
public:
    ExerciseWindow(Store &store, const ExerciseWindowLook &look, std::int32_t wordFileId, bool standalone);

    // Places the window at its saved offset from the main window and shows it.
    void ShowPlaced();

    // "Close": in a chain the chain ends first; then the closing steps.
    void CloseFromButton();
    // "Next Exercise": the closing steps, then the chain's next step.
    void CloseAndHandOn();
    // The caption bar's close box and the window being closed: the closing steps only.
    void CloseQuietly();

    std::int32_t WordFileId() const { return wordFileId_; }
    bool Standalone() const { return standalone_; }
    bool IsClosed() const { return closed_; }
    kit::Button *CloseButton() const { return close_; }
    kit::Button *NextExerciseButton() const { return nextExercise_; }  // null when alone

protected:
    Store &store_;
    // Creates "Next Exercise" (only in a chain) and "Close", font size 12.
    void AddClosingButtons(QPoint nextAt, const QString &nextExplanation, QPoint closeAt,
                           const QString &closeExplanation);
    // Only "Close", for the chain's last exercise, which hands on to nothing.
    void AddCloseButton(QPoint at, const QString &explanation);

    // Closing step 1 of every way out: windows opened from this one are closed.
    virtual void CloseCompanions() {}
    // The last closing step: timers stopped, option files written, sound panels stopped.
    virtual void ReleaseExercise() {}
    // The caption bar's close box and the desktop's close.
    void CloseRequested() override { CloseQuietly(); }

private:
    void Finish();

    ExerciseWindowLook look_;
    std::int32_t wordFileId_;
    bool standalone_;
    bool closed_ = false;
    kit::Button *close_ = nullptr;
    kit::Button *nextExercise_ = nullptr;
};

}  // namespace exercises
