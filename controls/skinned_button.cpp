/*
 * Feeds mouse, keyboard and timer events into one press state machine and paints the button from
 * the state it reports. A click comes from a left release inside the button or from the end of the
 * short press that Enter starts, and both paths meet in Click(). Availability and keyboard focus
 * are flags kept beside the machine, and paintEvent combines them with its state. The setters
 * change state and call update(), so the drawing itself follows later from the event loop.
 */
#include "skinned_button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "input_guard.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {
constexpr int kEnterPressMs = 150;
constexpr int kLedShift = 11;

// Skin cells: normal, hover, pressed, disabled; 4 is unavailable.
constexpr StateCells kCells {0, 1, 2, 3};
constexpr int kUnavailableCell = 4;
}  // namespace

SkinnedButton::SkinnedButton(QWidget *parent, int x, int y, const QString &caption, int fontSize, Callback onPress,
                             Callback onClick, const QString &explanation, const QColor &ledColour, Skin skin)
    : QWidget(parent), skin_(skin), fontSize_(fontSize), led_(ledColour), caption_(caption),
      onPress_(std::move(onPress)), onClick_(std::move(onClick)), hover_(this, colour::PopupBackground),
      blink_([this] { update(); })
{
    // The skin's rounded corners show the owner's background.
    setMouseTracking(true);
    // Neither a mouse press nor Qt's own tab chain gives the button the focus. It arrives through
    // explicit setFocus calls, such as SetFocus() or the links in tabs_.
    setFocusPolicy(Qt::NoFocus);
    hover_.SetExplanation(explanation);
    hover_.onLeave = [this] {
        if (press_.Leave()) update();
    };
    // The blinking pauses while the cursor is on the button, so it does not compete with the hover
    // and pressed looks.
    blink_.paused = [this] { return press_.State() == PressState::Hovered || press_.State() == PressState::Pressed; };
    holdTimer_.setSingleShot(true);
    // The lambdas capture this without a context object. That works because the timers are members
    // and die with the button.
    QObject::connect(&holdTimer_, &QTimer::timeout, [this] { ReleaseHold(); });
    enterTimer_.setSingleShot(true);
    enterTimer_.setInterval(kEnterPressMs);
    QObject::connect(&enterTimer_, &QTimer::timeout, [this] { EndEnterPress(); });
    move(x, y);
    // The size depends on the caption, the font and the lamp, so it is set before the widget is
    // first shown.
    Layout();
    show();
}

void SkinnedButton::Layout()
{
    const QFontMetrics metrics(KitFont(kTahoma, fontSize_, true));
    // The 28 pixels are the text's left inset of 14, used in paintEvent, and as much on the right.
    // A caption 60 pixels wide gives 88, or 99 with a lamp, whose shift of 11 moves the text by
    // the same amount.
    const int width = metrics.horizontalAdvance(caption_) + 28 + (led_.isValid() ? kLedShift : 0);
    setFixedSize(width, skin_.height);
    update();
}

void SkinnedButton::Enable(bool enabled)
{
    press_.Enable(enabled);
    update();
}

void SkinnedButton::SetAvailable(bool available)
{
    if (available_ == available) return;
    available_ = available;
    // A greyed owner behind another window explains nothing.
    if (!available) {
        // Ending the hover in the machine too lets the next mouse move count as a fresh entry once
        // the button is available again.
        hover_.Stop();
        press_.EndHover();
    }
    update();
}

void SkinnedButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    Layout();
}

void SkinnedButton::Blink(bool on)
{
    if (!on) {
        blink_.Stop();
        return;
    }
    // Starting to blink also takes the focus, and a disabled button is enabled by it. Stopping
    // undoes neither.
    SetFocus();
    if (!press_.Enabled()) Enable(true);
    blink_.Start();
}

void SkinnedButton::HoldDown(int ms)
{
    if (ms == 0) {
        ReleaseHold();
        return;
    }
    // A hold on a button that is already held still reaches the timer below, so the newest call
    // decides how long it lasts. A negative time stops a running timer, which would otherwise end
    // the open-ended hold.
    if (press_.Hold()) update();
    if (ms > 0)
        holdTimer_.start(ms);
    else
        holdTimer_.stop();
}

void SkinnedButton::ReleaseHold()
{
    holdTimer_.stop();
    press_.EndHold();
    update();
}

void SkinnedButton::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

QPoint SkinnedButton::MoveTo(int x, int y)
{
    if (x != -1) move(x, y);
    return pos();
}

void SkinnedButton::Click()
{
    // Without a click handler the method ends here and leaves the blinking as it is.
    if (!onClick_) return;
    blink_.Stop();
    Callback click = onClick_;  // the click may destroy this button
    click();
}

void SkinnedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PressState state = press_.State();
    // A held button may be disabled too: it shows the disabled cell.
    int cell = CellOf(press_.Enabled() ? state : PressState::Disabled, kCells);
    // Later assignments win: disabled overrides the state's colour, unavailable overrides
    // disabled, and the emphasis further down overrides them all during blink phase 2.
    QColor text = state == PressState::Normal ? colour::Text : colour::Hover;
    if (!press_.Enabled()) text = colour::DisabledText;
    if (!available_) {
        cell = kUnavailableCell;
        text = colour::UnavailableText;
    }
    const QPixmap &skin = VexilBitmap(skin_.bitmap);
    // The cells lie side by side, so cell 2 with a pitch of 40 starts at x = 80. Both ends keep
    // their 10 pixels and the middle fills the rest: in a button 99 wide it is stretched to 79.
    const int sx = cell * skin_.cellWidth;
    const int w = width(), h = skin_.height;
    Blit(p, 0, 0, skin, sx, 0, 10, h);
    StretchBlit(p, QRect(10, 0, w - 20, h), skin, QRect(sx + 10, 0, skin_.middle, h));
    Blit(p, w - 10, 0, skin, sx + 10 + skin_.middle, 0, 10, h);

    // A pressed button moves its lamp and caption 1 pixel right and 2 down, while the skin stays
    // in place.
    const int d = state == PressState::Pressed ? 1 : 0;
    const int dx = d, dy = 2 * d;
    if (blink_.Phase() == 2 || (focused_ && press_.Enabled() && available_ && state == PressState::Normal))
        text = colour::Emphasis;
    int shift = 0;
    if (led_.isValid()) {
        QColor led = led_;
        if (!press_.Enabled() || !available_)
            led = colour::VeryLight;
        else if (state == PressState::Hovered || state == PressState::Pressed)
            led = LedHoverColour(led);
        // Antialiasing is on just for the lamp's round corners and is switched off again before
        // the text is drawn.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(led);
        p.drawRoundedRect(QRectF(10 + dx, 6 + dy, 10, 10), 2.5, 2.5);
        p.setRenderHint(QPainter::Antialiasing, false);
        shift = kLedShift;
    }
    p.setFont(KitFont(kTahoma, fontSize_, true));
    p.setPen(text);
    DrawTextAt(p, 14 + dx + shift, 3 + dy, caption_);
}

void SkinnedButton::mouseMoveEvent(QMouseEvent *)
{
    // Enter() reports a change of state, so further moves inside the button neither repaint it nor
    // restart the hover.
    if (available_ && press_.Enter()) {
        update();
        hover_.Start();
    }
    instructions_.Show();
}

void SkinnedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    if (!available_ || !press_.TakesInput()) return;
    PlaySound(InterfaceSound::Press);
    press_.Press();
    update();
    hover_.SuppressPopup();
    if (onPress_) onPress_();
    blink_.StopTimer();
}

void SkinnedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The right button gives the keyboard focus without a click, even when the button is disabled
    // or unavailable.
    if (event->button() == Qt::RightButton) {
        SetFocus();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The release belongs to whatever is under the cursor: outside, no click.
    if (!rect().contains(event->position().toPoint())) return;
    // Checked again because the press handler or other code may have changed the state since the
    // button went down.
    if (!available_ || !press_.TakesInput()) return;
    PlaySound(InterfaceSound::Click);
    // The state, the repaint and the hover are settled before Click(), as this object may be gone
    // when it returns.
    press_.Release();
    update();
    hover_.Start();
    Click();
}

void SkinnedButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeat of a held Enter key is swallowed here: while a press is showing or its timer
    // runs, no second click is queued.
    if (press_.State() == PressState::Pressed || enterTimer_.isActive() || !press_.Press()) return;
    update();
    enterTimer_.start();
}

void SkinnedButton::EndEnterPress()
{
    if (press_.Leave()) update();
    // Meanwhile the window may have opened a question (it is disabled then) or begun to close.
    if (!isEnabled() || IgnoresInput(this)) return;
    Click();
}

void SkinnedButton::focusInEvent(QFocusEvent *)
{
    // A disabled button never sets focused_ here, so it gets no focus mark even when there is no
    // next control to take the focus.
    if (tabs_.HandOnIfDisabled(press_.Enabled())) return;
    focused_ = true;
    update();
}

void SkinnedButton::focusOutEvent(QFocusEvent *)
{
    focused_ = false;
    update();
}

bool SkinnedButton::focusNextPrevChild(bool next)
{
    // Move() returns true even without a target, which keeps Qt from searching for another widget.
    return tabs_.Move(next);
}

}  // namespace kit
