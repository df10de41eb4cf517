/*
 * Edits its own copy of the review's options through two check boxes and a drop-down box. Each
 * control's callback writes its value to options_ and calls Changed, which updates the position
 * box, hands the whole set to onChange_ and gives the focus back to the review window. That window
 * must therefore exist for as long as the controls can be used.
 */
#include "review_options_window.h"

#include "button.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "frame_box.h"
#include "option_slots.h"
#include "resource_modules.h"
#include "saved_offset.h"

#include <QPainter>

namespace exercises {

ReviewOptionsWindow::ReviewOptionsWindow(Store &store, QWidget *reviewWindow, ReviewOptions options,
                                         std::function<void(const ReviewOptions &)> onChange)
    : PopupWindow(reviewWindow, QStringLiteral("ReviewWordOptionsWindow"), QStringLiteral("Review Word Options"), Width,
                  Height),
      store_(store), reviewWindow_(reviewWindow), options_(options), onChange_(std::move(onChange))
{
    SetPlacement(views::SavedOffset(store_, reviewWindow, OptionSlot::ReviewOptionsOffset, true));
    new kit::FrameBox(this, 10, 30, 234, 351, QStringLiteral("Review Word Options:"));
    autoPlay_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Auto play sound"), 20, 54, 200, 1000, options_.autoPlay,
        [this](int, bool on) {
            options_.autoPlay = on;
            Changed();
        },
        0);
    progressive_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Display word components progressively"), 20, 74, 200, 1000, options_.progressive,
        [this](int, bool on) {
            options_.progressive = on;
            Changed();
        },
        0);
    // Each check box names the other as both neighbours, so tabbing goes back and forth between
    // these two.
    autoPlay_->SetTabOrder(progressive_, progressive_);
    progressive_->SetTabOrder(autoPlay_, autoPlay_);
    position_ = new kit::DropDownBox(
        this, 20, 130, 213, 17,
        [this](int index, int) {
            options_.soundPosition = static_cast<SoundPosition>(index);
            Changed();
        },
        -1, 0);
    // The callback casts the item index straight to SoundPosition, so these items must stay in the
    // order of its values.
    for (const char *item : {"First (before Word)", "With Word", "After Word", "With Meaning", "After Meaning (Last)"})
        position_->AddItem(QString::fromLatin1(item));
    position_->SetSelection(static_cast<int>(options_.soundPosition));
    // Set directly, because Changed would also report a change and move the focus while the window
    // is still being built.
    position_->Enable(options_.autoPlay && options_.progressive);
    close_ = new kit::SmallButton(
        this, 184, 393, QStringLiteral("Close"), 11, {}, [this] { Close(); },
        QStringLiteral("Click save and close Review Words Options window"));
}

void ReviewOptionsWindow::Changed()
{
    // The position can be chosen only with both options on. With auto play on and progressive off
    // the box is disabled, but the chosen position stays in options_.
    position_->Enable(options_.autoPlay && options_.progressive);
    onChange_(options_);
    reviewWindow_->activateWindow();
    reviewWindow_->setFocus();
}

void ReviewOptionsWindow::Close()
{
    if (IsClosing()) return;
    Dispose();
}

void ReviewOptionsWindow::PaintContent(QPainter &p)
{
    kit::DrawStyledText(p, 20, 32, QStringLiteral("Review Word Options:"), 12, 2, true);
    kit::DrawStyledText(p, 20, 112, QStringLiteral("Sound Play Position:"), 12, 2, true);
    kit::DrawStyledText(p, 20, 162, QStringLiteral("Keyboard Shortcuts:"), 12, 2, true);
    kit::DrawStyledText(p, 30, 350, QStringLiteral("'K' key - Know It/Don't Know It"), 11, 2, true);
    p.drawPixmap(20, 180, kit::ArtpakBitmap(900));
}

// A click on the window's bare area returns the focus too, so that key presses go on reaching the
// review.
void ReviewOptionsWindow::mousePressEvent(QMouseEvent *)
{
    reviewWindow_->activateWindow();
    reviewWindow_->setFocus();
}

}  // namespace exercises
