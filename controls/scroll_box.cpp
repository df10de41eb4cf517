#include "scroll_box.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

ScrollBox::ScrollBox(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent, int userValue)
    : QWidget(owner), onEvent_(std::move(onEvent)), userValue_(userValue), leave_(this, 50)
{
    setObjectName(QStringLiteral("ScrollBoxClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(x, y, w, h);
    leave_.onLeave = [this] {
        if (state_ == Hovered) state_ = Normal;
        up_ = down_ = ArrowNormal;
        update();
    };
    show();
}

QRect ScrollBox::UpRect() const
{
    return QRect(QPoint(width() - 10, 2), QPoint(width() - 3, 8));
}
QRect ScrollBox::DownRect() const
{
    return QRect(QPoint(width() - 10, height() - 7), QPoint(width() - 3, height() - 3));
}

void ScrollBox::Enable(bool enabled)
{
    state_ = enabled ? Normal : Disabled;
    up_ = down_ = ArrowNormal;
    update();
}

void ScrollBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor text = DrawValueBox(p, rect(), state_);
    QString shown;
    if (onEvent_) onEvent_(userValue_, ScrollEvent::Text, &shown);
    p.setFont(KitFont(kArial, 12));
    p.setPen(text);
    DrawTextAt(p, 3, 1, shown.left(255));
    const int up = state_ == Hovered ? up_ : state_;
    const int down = state_ == Hovered ? down_ : state_;
    Blit(p, width() - 10, 1, VexilBitmap(7100), up * 9, 0, 8, 8);
    Blit(p, width() - 10, height() - 9, VexilBitmap(7101), down * 9, 0, 8, 8);
}

void ScrollBox::mouseMoveEvent(QMouseEvent *event)
{
    if (state_ == Disabled) return;
    if (QWidget *owner = parentWidget()) {
        // Lets the owner put its own hover looks back.
        QMouseEvent reset(QEvent::MouseMove, QPointF(0, 0), owner->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(owner, &reset);
    }
    if (state_ == Normal) {
        state_ = Hovered;
        leave_.Start();
    }
    const QPoint pos = event->position().toPoint();
    auto track = [&](int &arrow, int &other, const QRect &r) {
        if (r.contains(pos)) {
            if (arrow != ArrowPressed) arrow = ArrowHover;
            other = ArrowNormal;
            return true;
        }
        return false;
    };
    if (!track(up_, down_, UpRect()) && !track(down_, up_, DownRect())) up_ = down_ = ArrowNormal;
    update();
}

void ScrollBox::mousePressEvent(QMouseEvent *event)
{
    if (state_ == Disabled || event->button() != Qt::LeftButton) return;
    if (up_ == ArrowHover) up_ = ArrowPressed;
    if (down_ == ArrowHover) down_ = ArrowPressed;
    update();
}

void ScrollBox::Fire()
{
    ScrollEvent event = ScrollEvent::Text;
    if (up_ == ArrowPressed) {
        up_ = ArrowHover;
        event = ScrollEvent::Up;
    } else if (down_ == ArrowPressed) {
        down_ = ArrowHover;
        event = ScrollEvent::Down;
    }
    update();
    if (event != ScrollEvent::Text && onEvent_) onEvent_(userValue_, event, nullptr);
}

void ScrollBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (state_ != Disabled && event->button() == Qt::LeftButton) Fire();
}

void ScrollBox::keyPressEvent(QKeyEvent *event)
{
    if (state_ != Disabled && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        Fire();
    else
        QWidget::keyPressEvent(event);
}

ResizeGrip::ResizeGrip(QWidget *owner, ResizeCallback onResize) : QWidget(owner), onResize_(std::move(onResize))
{
    setObjectName(QStringLiteral("ResizeClassWndClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPixmap cursor(kResizeCursorPath);
    setCursor(cursor.isNull() ? QCursor(Qt::SizeHorCursor) : QCursor(cursor, 16, 16));
    setGeometry(owner->width() - 14, owner->height() - 14, 12, 12);
    show();
}

int ResizeGrip::OwnerRightEdge() const
{
    const QWidget *owner = parentWidget();
    return owner->mapToGlobal(QPoint(owner->width(), 0)).x();
}

void ResizeGrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    Blit(p, 0, 0, VexilBitmap(7700), 0, 0, 12, 12);
}

void ResizeGrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    refused_ = false;
    dx_ = 0;
    anchor_ = OwnerRightEdge();
    QCursor::setPos(anchor_, static_cast<int>(event->globalPosition().y()));
    dragging_ = true;
}

void ResizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_) return;
    const int dx = static_cast<int>(event->globalPosition().x()) - anchor_;
    dx_ = dx;
    if (std::abs(dx) <= 5) return;
    const bool accepted = onResize_ && onResize_(dx, 0);
    refused_ = !accepted;
    if (accepted) move(mapToParent(mapFromGlobal(QPoint(anchor_ + dx - 7, 0))).x(), y());
    PumpMessages();
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    if (onResize_) {
        if (refused_)
            onResize_(0, 2);
        else
            onResize_(dx_, 1);
    }
    move(parentWidget()->width() - 14, y());
}

}  // namespace kit
