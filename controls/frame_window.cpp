/*
 * Paints a rounded panel with an optional title and lets the owner draw the rest through a
 * callback. A second callback reports left presses. SetActive repaints only when ApplyActiveState
 * says so.
 */
#include "frame_window.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

FrameWindow::FrameWindow(QWidget *owner, int x, int y, int w, int h, const QString &title, PaintCallback onPaint,
                         ClickCallback onClick)
    : QWidget(owner), title_(title), onPaint_(std::move(onPaint)), onClick_(std::move(onClick))
{
    setObjectName(QStringLiteral("FWClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    show();
}

void FrameWindow::SetActive(int state)
{
    if (ApplyActiveState(active_, state)) update();
}

void FrameWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height();
    DrawRoundedPanel(p, w, h, active_, title_.isEmpty() ? 0 : 8);
    if (!title_.isEmpty()) {
        const QFont font = KitFont(kTahoma, 13, true);
        const QFontMetrics metrics(font);
        const int tw = metrics.horizontalAdvance(title_), th = metrics.height();
        p.fillRect(QRect(11, 0, tw + 7, th), Qt::white);
        DrawLinedBackground(p, 11, 0, tw + 7, th - 7, active_);
        p.setFont(font);
        // An active title is drawn twice: a greyed copy 2 pixels right and down as a shadow, then
        // the text itself over it.
        if (active_) {
            p.setPen(colour::Greyed);
            DrawTextAt(p, 17, 2, title_);
            p.setPen(colour::Text);
        } else {
            p.setPen(colour::Greyed);
        }
        DrawTextAt(p, 15, 0, title_);
    }
    // Runs last, so the owner's content lies over panel and title; the painter still carries the
    // title's font and pen if there was one.
    if (onPaint_) onPaint_(p);
}

void FrameWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onClick_) onClick_(1);
}

}  // namespace kit
