/*
 * Declares a popup that starts from a copy of the caller's options and reports the full set
 * through a callback whenever a control changes. There is no step to apply or cancel: each change
 * is passed on at once, and closing the window merely dismisses it.
 */
#pragma once
// The word review's options window (ReviewWordOptionsWindow): auto play, progressive display and
// the sound play position, handed to the review at each change.
#include "popup_window.h"
#include "word_review.h"

struct Store;

namespace kit {
class CheckBox;
class DropDownBox;
class SmallButton;
}  // namespace kit

namespace exercises {

class ReviewOptionsWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 254;
    static constexpr int Height = 421;

    ReviewOptionsWindow(Store &store, QWidget *reviewWindow, ReviewOptions options,
                        std::function<void(const ReviewOptions &)> onChange);

    void Close();
    bool IsClosed() const { return IsClosing(); }
    kit::CheckBox *AutoPlayBox() const { return autoPlay_; }
    kit::CheckBox *ProgressiveBox() const { return progressive_; }
    kit::DropDownBox *PositionBox() const { return position_; }
    kit::SmallButton *CloseButton() const { return close_; }

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    Store &store_;
    void Changed();

    // Takes the focus back after each change or click; it is used without a null check.
    QWidget *reviewWindow_;
    ReviewOptions options_;
    // Called without a test, so it must hold a function.
    std::function<void(const ReviewOptions &)> onChange_;
    kit::CheckBox *autoPlay_ = nullptr;
    kit::CheckBox *progressive_ = nullptr;
    kit::DropDownBox *position_ = nullptr;
    kit::SmallButton *close_ = nullptr;
};

}  // namespace exercises
