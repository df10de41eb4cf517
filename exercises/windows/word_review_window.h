#pragma once
// The word review window (ReviewWordWindowWindow): one word of a word file at a time, with its
// German form, meaning, recording, the exercises still to pass and its status, and the word
// actions. What it decides lives in word_review.h; this draws it.
#include "exercise_window.h"
#include "review_options_window.h"
#include "word_record.h"
#include "word_review.h"

#include <QPointer>

#include <functional>
#include <vector>

struct Store;

namespace kit {
class Button;
class DropDownBox;
class FrameBox;
class SmallButton;
}  // namespace kit
namespace sound {
class RecorderControl;
}

namespace exercises {

class PaintedPanel;

// Opens the review for a word file, or shows it again from its first word when it is open.
void OpenWordReview(Store &store, std::int32_t wordFileId);

class WordReviewWindow : public ExerciseWindow {
public:
    static WordReviewWindow *Current();

    // The list is read again from the word file; from position 1 unless keepPosition.
    void Rebuild(bool keepPosition);

    const ReviewPager &Pager() const { return pager_; }
    const WordRecord &Shown() const { return word_; }
    QString StatusText() const { return status_; }
    kit::Button *KnowButton() const { return know_; }
    kit::Button *NextButton() const { return next_; }
    kit::SmallButton *AddButton() const { return add_; }
    kit::SmallButton *DropButton() const { return drop_; }
    kit::SmallButton *ZeroButton() const { return zero_; }
    kit::SmallButton *OptionsButton() const { return options_; }
    sound::RecorderControl *Recorder() const { return recorder_; }
    void SetOptions(const ReviewOptions &options);
    int Plays() const { return plays_; }
    // "Review Options": opens the options window, or closes it when it is open.
    void ToggleOptions();
    ReviewOptionsWindow *OptionsWindow() const { return optionsWindow_; }

    // The word actions of the buttons and keys.
    void KnowOrUnknow();
    void AddToList();
    void DropFromList();
    void ZeroScores();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend void OpenWordReview(Store &, std::int32_t);
    WordReviewWindow(Store &store, std::int32_t wordFileId);

    void BuildControls();
    // Runs a paging step of the pager, then loads and plays what it asked for and redraws.
    void Page(const std::function<void()> &move);
    void AfterAction();
    void UpdateButtons();
    void RepaintPanels();
    void PaintWordPanel(QPainter &p);
    void PaintMeaningPanel(QPainter &p);
    void PaintContent(QPainter &p) override;
    void CloseCompanions() override;
    void ReleaseExercise() override;

    ReviewPager pager_;
    ReviewMode mode_ = ReviewMode::LearningList;
    std::vector<std::int32_t> words_;
    std::int32_t windowCountAtOpening_ = 0;
    WordRecord word_ {};
    int knowMode_ = -1;
    int plays_ = 0;
    int pendingPlays_ = 0;
    QString status_;
    kit::DropDownBox *modeBox_ = nullptr;
    PaintedPanel *wordPanel_ = nullptr;
    PaintedPanel *meaningPanel_ = nullptr;
    sound::RecorderControl *recorder_ = nullptr;
    kit::Button *previous_ = nullptr;
    kit::Button *next_ = nullptr;
    kit::Button *know_ = nullptr;
    kit::SmallButton *options_ = nullptr;
    QPointer<ReviewOptionsWindow> optionsWindow_;
    kit::SmallButton *add_ = nullptr;
    kit::SmallButton *drop_ = nullptr;
    kit::SmallButton *zero_ = nullptr;
};

}  // namespace exercises
