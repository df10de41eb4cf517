/*
 * Draws the strip into an off-screen pixmap and turns mouse events into calls on the panel above.
 * state_ drives both halves: a move makes the collapsed strip hot, a left release expands it, a
 * move over an item selects that item, and the next release folds the strip and runs the action.
 * Each change is followed by Redraw, which repaints the pixmap that paintEvent copies out. The
 * panel pointer is not owned and has to outlive the strip's use of it.
 */
#include "recorder_options.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "recorder_control.h"
#include "sound_skins.h"

namespace sound {

namespace {

const QColor kBlue(0, 0, 192);
const QColor kLightGrey(192, 192, 192);

struct Item {
    int state;
    const char *text;
    int textX;
    QRect hit;  // (left, top)-(right, bottom), right and bottom exclusive
};
const Item kItems[] = {
    {RecorderOptions::kDeleteItem, "Delete Recording", 55, QRect(QPoint(55, 1), QPoint(126, 11))},
    {RecorderOptions::kNormaliseItem, "Normalise Volume", 136, QRect(QPoint(136, 1), QPoint(211, 11))},
    {RecorderOptions::kLoadItem, "Load File", 221, QRect(QPoint(221, 1), QPoint(262, 11))},
};

}  // namespace

// Parented to the panel's parent, not the panel, because a child would be clipped to the panel's
// 39 pixels. The surface has the expanded width from the start, so folding never reallocates it.
RecorderOptions::RecorderOptions(RecorderControl *control)
    : QWidget(control->parentWidget()), control_(control), surface_(kExpandedWidth, kHeight)
{
    setObjectName(QStringLiteral("ROC"));
    // Not opaque: the owner's background shows through the skin's rounded corners.
    setMouseTracking(true);
    // Placed once from the panel's current position: a panel at (20, 100) puts the strip at (30,
    // 139).
    setGeometry(control->x() + 10, control->y() + RecorderControl::kHeight, kCollapsedWidth, kHeight);
    Redraw();
    show();
    raise();
}

// Changes only the widget's size; callers set state_ first, because painting takes its width from
// state_.
void RecorderOptions::SetExpanded(bool expanded)
{
    resize(expanded ? kExpandedWidth : kCollapsedWidth, kHeight);
    raise();
}

void RecorderOptions::Redraw()
{
    const QPixmap &skin = Skins().optionsStrip;
    const bool expanded = state_ >= kExpanded;
    // The right cap is 10 pixels wide, so it ends at the strip's edge: 258 + 10 = 268 expanded, 47
    // + 10 = 57 collapsed.
    const int rightCap = expanded ? 258 : 47;
    surface_.fill(Qt::transparent);
    QPainter p(&surface_);
    p.drawPixmap(0, 0, skin, 0, 0, 10, kHeight);
    p.drawPixmap(QRect(10, 0, rightCap - 10, kHeight), skin, QRect(10, 0, 2, kHeight));
    p.drawPixmap(rightCap, 0, skin, 12, 0, 10, kHeight);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::PreferAntialias);
    p.setFont(font);
    // Text at (x, -1), moved one pixel right and down while pressed.
    auto text = [&](int x, const QString &s, bool pressed) {
        const int d = pressed ? 1 : 0;
        p.drawText(QRect(x + d, -1 + d, kExpandedWidth, kHeight + 2), Qt::AlignLeft | Qt::AlignTop, s);
    };

    p.setPen(state_ == kHot ? kBlue : kLightGrey);
    text(6, QStringLiteral("Options >>"), mouseDown_ && state_ == kHot);

    if (expanded) {
        p.setPen(kLightGrey);
        text(130, QStringLiteral("|"), false);
        text(215, QStringLiteral("|"), false);
        const bool hasSound = control_->SoundBytes() != 0;
        for (const Item &item : kItems) {
            // Without a sound only Load File lights up. This governs the look alone: the state is
            // still set, and a release still passes the item on.
            const bool marked = state_ == item.state && (hasSound || item.state == kLoadItem);
            QFont itemFont = font;
            itemFont.setUnderline(marked);
            p.setFont(itemFont);
            p.setPen(marked ? kBlue : kLightGrey);
            text(item.textX, QString::fromLatin1(item.text), marked && mouseDown_);
        }
    }
    p.end();
    update();
}

void RecorderOptions::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = state_ >= kExpanded ? kExpandedWidth : kCollapsedWidth;
    p.drawPixmap(0, 0, surface_, 0, 0, w, kHeight);
}

void RecorderOptions::mouseMoveEvent(QMouseEvent *event)
{
    if (state_ == kCollapsed) {
        state_ = kHot;
        Redraw();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // An item stays selected while the cursor crosses a gap, until another item is hit or the
    // cursor leaves.
    for (const Item &item : kItems)
        if (state_ >= kExpanded && item.hit.contains(pos)) state_ = item.state;
    Redraw();
}

void RecorderOptions::leaveEvent(QEvent *)
{
    // The cursor left the strip: it folds up again.
    if (state_ == kCollapsed) return;
    state_ = kCollapsed;
    mouseDown_ = false;
    SetExpanded(false);
    Redraw();
}

void RecorderOptions::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    mouseDown_ = true;
    Redraw();
}

void RecorderOptions::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    mouseDown_ = false;
    // A release while expanded but before any item was touched matches neither branch and only
    // redraws.
    if (state_ < kExpanded) {
        state_ = kExpanded;
        SetExpanded(true);
    } else if (state_ >= kDeleteItem) {
        // Saved because state_ is reset so that the strip is already folded while the action runs.
        const int chosen = state_;
        state_ = kCollapsed;
        SetExpanded(false);
        Redraw();
        // The action may open a dialogue during which the strip can go away.
        QPointer<RecorderOptions> self(this);
        RecorderControl *control = control_;
        if (chosen == kDeleteItem)
            control->DeleteRecording();
        else if (chosen == kNormaliseItem)
            control->NormaliseVolume();
        else
            control->LoadFile();
        if (!self) return;
    }
    Redraw();
}

}  // namespace sound
