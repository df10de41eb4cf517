/*
 * Shows a text link and turns mouse and keyboard input into press and click callbacks. Mouse moves
 * enter the hover state and start the tracker, whose leave callback resets it. A left press runs
 * onPress, and a release inside the link or the Enter key goes through Click, which ends the
 * blinking and runs onClick.
 */
#include "hyperlink.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

Hyperlink::Hyperlink(QWidget *owner, int x, int y, const QString &text, int fontSize, PressCallback onPress,
                     ClickCallback onClick, const QString &explanation, int topic)
    : QWidget(owner), text_(text), fontSize_(fontSize), onPress_(std::move(onPress)), onClick_(std::move(onClick)),
      hover_(this, colour::PopupBackground), blink_([this] { update(); })
{
    setObjectName(QStringLiteral("HyperlinkClassWndClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    instructions_.topic = topic;
    hover_.SetExplanation(explanation);
    hover_.SetPopupName(QStringLiteral("HyperlinkPopupExplain"));
    hover_.onLeave = [this] {
        if (press_.Leave()) update();
    };
    blink_.paused = [this] { return press_.State() == PressState::Hovered || press_.State() == PressState::Pressed; };
    // Measured with the same font that paintEvent uses, so the widget fits the text; the spare
    // pixels leave room for the one-pixel shift of the pressed state.
    const QFontMetrics metrics(KitFont(kTahoma, fontSize_, false, true));
    setGeometry(x, y, metrics.horizontalAdvance(text_) + 2, fontSize_ + 3);
    show();
}

void Hyperlink::Enable(bool enabled)
{
    press_.Enable(enabled);
    update();
}

void Hyperlink::SetAvailable(bool available)
{
    available_ = available;
    update();
}

void Hyperlink::Blink(bool on)
{
    if (on)
        blink_.Start();
    else
        blink_.Stop();
}

void Hyperlink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawLinedBackground(p, 0, -1, width(), height() + 1, true);
    QColor colour = colour::Hover;
    // Unavailable wins over disabled, and disabled over the red of hover and press; blink phase 2
    // then overrides them all.
    if (!available_)
        colour = colour::UnavailableText;
    else if (!press_.Enabled())
        colour = colour::DisabledText;
    else if (press_.State() != PressState::Normal)
        colour = QColor(255, 0, 0);
    if (blink_.Phase() == 2) colour = colour::Emphasis;
    p.setFont(KitFont(kTahoma, fontSize_, false, true));
    p.setPen(colour);
    const int d = press_.State() == PressState::Pressed ? 1 : 0;
    DrawTextAt(p, d, d, text_);
}

void Hyperlink::mouseMoveEvent(QMouseEvent *)
{
    if (press_.Enter()) {
        update();
        hover_.Start();
    }
    instructions_.Show();
}

void Hyperlink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        hover_.SuppressPopup();
        return;
    }
    // Press is asked only for the left button, and a refusal leaves both the popup and the
    // callback alone.
    if (event->button() != Qt::LeftButton || !press_.Press()) return;
    update();
    hover_.SuppressPopup();
    if (onPress_) onPress_(this);
    blink_.StopTimer();
}

void Hyperlink::Click(int rightButton)
{
    // State, repaint and blinking are settled before the callback, because no member may be
    // touched once it has run.
    press_.Release();
    update();
    blink_.Stop();
    if (onClick_) {
        ClickCallback click = onClick_;  // the click may destroy the link
        click(this, rightButton);
    }
}

void Hyperlink::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, even outside it, so dragging off the
    // link cancels the click.
    if (!press_.Enabled() || !rect().contains(event->position().toPoint())) return;
    if (event->button() == Qt::LeftButton)
        Click(0);
    else if (event->button() == Qt::RightButton)
        Click(1);
}

void Hyperlink::keyPressEvent(QKeyEvent *event)
{
    if (press_.Enabled() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        Click(0);
    else
        QWidget::keyPressEvent(event);
}

}  // namespace kit
