/*
 * Two widgets that turn mouse input into owner callbacks. In ScrollBox, moves hover the box and
 * the arrow under the cursor, a hovered arrow takes the press, and Fire turns the end of that
 * press into one Up or Down callback; the text is asked for at every paint, so the box stores
 * none. ResizeGrip measures a drag from the owner's right edge, offers width changes to its
 * callback, which may refuse them, and sends a closing phase at release.
 */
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

namespace {
// Arrow cells: normal, hover, pressed, disabled.
constexpr StateCells kArrowCells {1, 2, 3, 0};
}  // namespace

ScrollBox::ScrollBox(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent, int userValue)
    : QWidget(owner), onEvent_(std::move(onEvent)), userValue_(userValue), leave_(this, 50)
{
    setObjectName(QStringLiteral("ScrollBoxClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(x, y, w, h);
    leave_.onLeave = [this] {
        box_.Leave();
        up_.Leave();
        down_.Leave();
        update();
    };
    show();
}

QRect ScrollBox::UpRect() const
{
    // A QRect made from two points includes both: in a box 60 wide this spans x 50 to 57 and y 2
    // to 8.
    return QRect(QPoint(width() - 10, 2), QPoint(width() - 3, 8));
}
QRect ScrollBox::DownRect() const
{
    return QRect(QPoint(width() - 10, height() - 7), QPoint(width() - 3, height() - 3));
}

void ScrollBox::Enable(bool enabled)
{
    box_.Enable(enabled);
    up_.Leave();
    down_.Leave();
    update();
}

void ScrollBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor text = DrawValueBox(p, rect(), box_.State());
    QString shown;
    if (onEvent_) onEvent_(userValue_, ScrollEvent::Text, &shown);
    p.setFont(KitFont(kArial, 12));
    p.setPen(text);
    DrawTextAt(p, 3, 1, shown.left(255));
    // The arrows show their own state only while the box is hovered.
    const bool hovered = box_.State() == PressState::Hovered;
    // Cells are 9 pixels apart: a hovered arrow is cell 2, copied from x = 18, and a disabled box
    // gives cell 0.
    const int up = CellOf(hovered ? up_.State() : box_.State(), kArrowCells);
    const int down = CellOf(hovered ? down_.State() : box_.State(), kArrowCells);
    Blit(p, width() - 10, 1, VexilBitmap(7100), up * 9, 0, 8, 8);
    Blit(p, width() - 10, height() - 9, VexilBitmap(7101), down * 9, 0, 8, 8);
}

void ScrollBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!box_.Enabled()) return;
    if (QWidget *owner = parentWidget()) {
        // Lets the owner put its own hover looks back.
        QMouseEvent reset(QEvent::MouseMove, QPointF(0, 0), owner->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(owner, &reset);
    }
    // Enter is true only on the step from Normal to Hovered, so the watcher is started once per
    // visit, not at each move.
    if (box_.Enter()) leave_.Start();
    const QPoint pos = event->position().toPoint();
    const bool overUp = UpRect().contains(pos), overDown = !overUp && DownRect().contains(pos);
    // Enter leaves a pressed arrow alone, while Leave also drops a press, so dragging off the
    // arrow cancels the click.
    if (overUp)
        up_.Enter();
    else
        up_.Leave();
    if (overDown)
        down_.Enter();
    else
        down_.Leave();
    update();
}

void ScrollBox::mousePressEvent(QMouseEvent *event)
{
    if (!box_.Enabled() || event->button() != Qt::LeftButton) return;
    // Only a hovered arrow takes the press.
    for (PressMachine *arrow : {&up_, &down_})
        if (arrow->State() == PressState::Hovered) arrow->Press();
    update();
}

void ScrollBox::Fire()
{
    // Text stands for "no arrow" here. EndPress both tests and ends the press, so the callback
    // comes once; the Return key also ends up here and does nothing unless an arrow is pressed.
    ScrollEvent event = ScrollEvent::Text;
    if (up_.EndPress())
        event = ScrollEvent::Up;
    else if (down_.EndPress())
        event = ScrollEvent::Down;
    update();
    if (event != ScrollEvent::Text && onEvent_) onEvent_(userValue_, event, nullptr);
}

void ScrollBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (box_.Enabled() && event->button() == Qt::LeftButton) Fire();
}

void ScrollBox::keyPressEvent(QKeyEvent *event)
{
    if (box_.Enabled() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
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
    // Moving the cursor to the owner's right edge makes the drag start at dx 0 wherever the grip
    // was pressed.
    QCursor::setPos(anchor_, static_cast<int>(event->globalPosition().y()));
    dragging_ = true;
}

void ResizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_) return;
    // The anchor stays fixed during the drag, so dx is the total change since the press: an anchor
    // at 500 and a cursor at 530 give 30. Within 5 pixels either way the callback is not asked,
    // though dx_ still records the value for the release.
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
    // Runs after the callback so that it reads the owner's final width; after a refusal it puts
    // the grip back in the corner.
    move(parentWidget()->width() - 14, y());
}

}  // namespace kit
