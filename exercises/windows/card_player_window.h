#pragma once
// The flash-card player window (FCW): the element displays of the current profile, the Start,
// Stop and Back controls, Autoprogress, the profile box and the information panel. Its pauses
// are single-shot timers on the GUI thread.
#include "card_player.h"
#include "exercise_window.h"

#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

struct Store;

namespace kit {
class Button;
class CheckBox;
class DropDownBox;
class FrameBox;
class FrameWindow;
class Label;
class PictureButton;
class ResizeGrip;
}  // namespace kit
namespace sound {
class RecorderControl;
}

namespace exercises {

class PaintedPanel;

// Opens the player for a word file (the "Memoras" button).
void OpenCardPlayer(Store &store, std::int32_t wordFileId);

// The profile editor's news for an open player.
void ProfileAdded(const std::u16string &name);
void ProfileSaved(const CardProfile &record);
void ProfileDeleted(int index);

class CardPlayerWindow : public ExerciseWindow, private CardView {
public:
    static CardPlayerWindow *Current();

    CardPlayer &Player() { return *player_; }
    kit::PictureButton *StartButton() const { return start_; }
    kit::PictureButton *StopButton() const { return stop_; }
    kit::PictureButton *BackButton() const { return back_; }
    kit::CheckBox *AutoprogressBox() const { return autoprogress_; }
    kit::DropDownBox *ProfileBox() const { return profileBox_; }
    kit::Button *EditProfilesButton() const { return editProfiles_; }
    kit::Label *DelayLabel(int k) const { return labels_[static_cast<std::size_t>(k)]; }
    QString InfoWord() const { return infoWord_; }
    // The element displays, in element order (UnicodeDisplay or RecorderControl).
    const std::vector<QWidget *> &Elements() const { return elements_; }
    int ProfileIndex() const { return profileIndex_; }
    // What the resize grip does: dx while dragging (phase 0), at release (1), after a refusal (2).
    bool Resize(int dx, int phase);

    void AddProfileName(const QString &name);
    void ReloadProfile(const CardProfile &record);
    void DropProfile(int index);

private:
    friend void OpenCardPlayer(Store &, std::int32_t);
    CardPlayerWindow(Store &store, std::int32_t wordFileId, ExerciseWordFile file, std::vector<std::int32_t> deck,
                     int width);

    void BuildControls();
    void LayOutElements();
    void DestroyElements();
    void FitToElements(int y);
    void ApplyWidth();
    void SelectProfile(int index);
    void OnStart();
    void OnStop();
    void OnBack();
    void OnAutoprogress(bool on);
    void SetControlsLocked(bool locked);
    void PaintInfo(QPainter &p);

    void CloseCompanions() override;
    void ReleaseExercise() override;
    void PaintContent(QPainter &p) override;

    // CardView
    void ClearElements() override;
    void ShowText(int element, const std::u16string &text) override;
    std::uint32_t PlayRecording(int element, std::int32_t wordId) override;
    void StopRecordings() override;
    void MarkLabel(int label, bool waiting) override;
    void RefreshInfo() override;
    void WaitThenTick(int ms) override;
    void CancelWait() override;
    void PlayEndSound() override;
    void RunningChanged(bool running) override;

    ExerciseWordFile file_;
    std::optional<CardPlayer> player_;
    int width_;
    int extra_ = 0;
    int profileIndex_ = 0;
    QTimer pause_;
    QString infoWord_;
    QColor infoColour_;
    std::vector<QWidget *> elements_;
    std::array<kit::Label *, 3> labels_ {};
    kit::FrameBox *frame_ = nullptr;
    kit::FrameWindow *control_ = nullptr;
    kit::PictureButton *start_ = nullptr;
    kit::PictureButton *stop_ = nullptr;
    kit::PictureButton *back_ = nullptr;
    kit::CheckBox *autoprogress_ = nullptr;
    kit::Button *editProfiles_ = nullptr;
    kit::ResizeGrip *grip_ = nullptr;
    PaintedPanel *info_ = nullptr;
    kit::DropDownBox *profileBox_ = nullptr;
};

}  // namespace exercises
