/*
 * Paints two toggle controls and turns mouse, keyboard and simulated input into changes of one
 * number, value_, kept with their CaptionToggle base. Bit 0 marks a press in progress and 2 marks
 * the chosen state, so 0, 1, 2 and 3 mean off, off and pressed, on, on and pressed. A press sets
 * bit 0; the release settles the value, and a change made by the user is then reported through the
 * owner's callback. SetChecked and SetSelected change the value without calling back.
 */
#include "check_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {
// One slot shared by the check boxes and a separate one for the radio buttons, both handed to
// CaptionToggle. A QPointer turns null when its widget is destroyed, so a deleted control leaves
// no dangling pointer here.
QPointer<CaptionToggle> hoveredCheckBox;
QPointer<CaptionToggle> hoveredRadioButton;
}  // namespace

CheckBox::CheckBox(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y, int maxWidth,
                   int firstLine, bool checked, ToggleCallback onToggle, int userValue)
    : CaptionToggle(parent, background, caption, x, y, maxWidth, 20, 22, 14, firstLine, hoveredCheckBox),
      onToggle_(std::move(onToggle)), userValue_(userValue)
{
    setObjectName(QStringLiteral("CBCW"));
    value_ = checked ? 2 : 0;
}

void CheckBox::Enable(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    update();
}

// A locked box refuses presses like a disabled one, but its caption is not greyed and
// focusInEvent, which looks at enabled_ alone, does not treat it as disabled.
void CheckBox::Lock(bool locked)
{
    locked_ = locked;
    update();
}

// Fading affects the drawing alone: Usable() ignores it, so a faded box still reacts to input.
void CheckBox::Fade(bool faded)
{
    if (faded_ == faded) return;
    faded_ = faded;
    update();
}

void CheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor text = colour::Text;
    if (faded_)
        text = colour::VeryLight;
    else if (!enabled_)
        text = colour::Greyed;
    else if (hovered_)
        text = colour::Hover;
    DrawBackgroundAndCaption(p, text, hovered_ && !faded_ && enabled_);

    const bool dim = !enabled_ || locked_;
    p.fillRect(QRect(2, 2, 12, 12), Qt::white);
    QColor outline = Grey(192);
    if (faded_)
        outline = Grey(235);
    else if (dim)
        outline = Grey(220);
    else if (hovered_)
        outline = Grey(128);
    DrawOutline(p, QRect(2, 2, 12, 12), outline);
    QColor shadow = Grey(220);
    if (faded_)
        shadow = Grey(235);
    else if (!dim)
        shadow = hovered_ ? Grey(192) : Grey(222);
    // The shadow repaints the right column and bottom row of the outline, both at 13 (2 + 12 - 1),
    // so it has to come after DrawOutline.
    p.fillRect(QRect(13, 3, 1, 11), shadow);
    p.fillRect(QRect(2, 13, 12, 1), shadow);

    if (value_ == 1 || value_ == 3) p.fillRect(QRect(4, 4, 8, 8), Grey(192));
    if (value_ >= 2) {
        // The skin holds 12-px cells: normal at 0, hovered at 12, faded or dim at 24.
        const int cell = (faded_ || dim) ? 24 : (hovered_ ? 12 : 0);
        // Multiplying leaves the box unchanged under white skin pixels, so at value 3 the grey
        // press square still shows around the mark. The mode must be set back, as the focus
        // rectangle uses the same painter.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        Blit(p, 3, 2, VexilBitmap(400), cell, 0, 12, 12);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (focused_ && enabled_ && !locked_) {
        p.setPen(QPen(Grey(192), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(18, 0, width() - 19, height() - 1));
    }
}

void CheckBox::mouseMoveEvent(QMouseEvent *)
{
    // The hovered_ test makes the instructions appear once on entry instead of on every mouse
    // move.
    if (!hovered_ && Usable()) {
        EnterHover();
        instructions_.Show();
    }
}

void CheckBox::Press()
{
    if (!Usable()) {
        Beep();
        return;
    }
    // Keeps the checked part: 0 becomes 1 and 2 becomes 3, so IsChecked() gives the same answer
    // until the release.
    SetValue(value_ | 1);
    SetFocus();
}

// Decides from the checked part and does not ask for an earlier press: 0 or 1 becomes 2, 2 or 3
// becomes 0. The value is set before the callback runs, so an owner that calls IsChecked() from it
// sees the new state.
void CheckBox::Release()
{
    if (!Usable()) return;
    SetValue(value_ < 2 ? 2 : 0);
    if (onToggle_) onToggle_(userValue_, value_ == 2);
}

void CheckBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) SetFocus();
    if (event->button() == Qt::LeftButton) Press();
}

void CheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Release();
}

void CheckBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!Usable()) {
        Beep();
        return;
    }
    // Keys toggle at once, without the pressed stage that the mouse goes through.
    SetValue(value_ == 2 ? 0 : 2);
    if (onToggle_) onToggle_(userValue_, value_ == 2);
}

void CheckBox::Simulate(int event)
{
    switch (event) {
    case 0: EndHover(); break;
    case 1:
        if (Usable()) {
            EnterHover();
            stickyHover_ = true;
        }
        break;
    case 2: Press(); break;
    case 3: Release(); break;
    default: break;
    }
}

void CheckBox::focusInEvent(QFocusEvent *)
{
    // When the tab links pass the focus on, focused_ stays false and no dotted rectangle is drawn.
    if (tabs_.HandOnIfDisabled(enabled_)) return;
    focused_ = true;
    update();
}

void CheckBox::focusOutEvent(QFocusEvent *)
{
    focused_ = false;
    update();
}

bool CheckBox::focusNextPrevChild(bool next)
{
    return tabs_.Move(next);
}

RadioButton::RadioButton(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y, int maxWidth,
                         bool selected, bool linedBackground, SelectCallback onSelect, int userValue)
    : CaptionToggle(parent, background, caption, x, y, maxWidth, 19, 19, 17, 1, hoveredRadioButton),
      onSelect_(std::move(onSelect)), userValue_(userValue)
{
    setObjectName(QStringLiteral("RBCW"));
    value_ = selected ? 2 : 0;
    // The flag matters only without a background pixmap; with one, linedBackground is ignored
    // here.
    if (!background && !linedBackground) SetLinedBackground(false);
}

void RadioButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor text = hovered_ ? colour::Text : (value_ >= 2 ? colour::Text : Grey(128));
    DrawBackgroundAndCaption(p, text, hovered_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hovered_ ? Grey(128) : Grey(192));
    p.setBrush(Qt::white);
    // The half-pixel offset centres the 1-px pen on whole pixels, which keeps the antialiased ring
    // crisp.
    p.drawEllipse(QRectF(2.5, 2.5, 12, 12));
    p.setPen(hovered_ ? Grey(192) : Grey(222));
    if (value_ == 1 || value_ == 3) {
        p.setBrush(Grey(220));
        p.drawEllipse(QRectF(4.5, 4.5, 8, 8));
    }
    // Drawn last over the same rectangle as the press mark, so at value 3 the coloured dot hides
    // the grey one.
    if (value_ >= 2) {
        p.setBrush(hovered_ ? QColor(100, 100, 255) : QColor(100, 100, 192));
        p.drawEllipse(QRectF(4.5, 4.5, 8, 8));
    }
}

void RadioButton::mouseMoveEvent(QMouseEvent *)
{
    EnterHover();
}

void RadioButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    SetValue(value_ | 1);
    setFocus(Qt::MouseFocusReason);
}

// Choosing works one way, since a click never deselects. An unselected button goes 0, 1, 2 and
// calls back; a selected one goes 2, 3, 2 and stays silent, so the owner hears about new
// selections only.
void RadioButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (value_ < 2) {
        SetValue(2);
        if (onSelect_) onSelect_(1, userValue_);
    } else if (value_ == 3) {
        SetValue(2);
    }
}

}  // namespace kit
