/*
 * Draws and runs a caption strip for an owner widget, whose mouse events arrive by direct calls or
 * through the event filter that WatchOwner installs. Three press machines, one for the strip and
 * one for each box, hold the state that Paint turns into colours and bitmap cells. A press on the
 * strip that no box takes starts a drag: a top-level owner goes to the system move where the
 * platform offers it, any other owner follows the pointer in MouseMove. EndMove finishes both
 * kinds, called from MouseUp or from a timer that watches the mouse buttons.
 */
#include "caption_bar.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "draw_helpers.h"
#include "fonts.h"
#include "instructions_panel.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {
constexpr double kMovingOpacity = 164.0 / 255.0;
constexpr int kDefaultCloseTopic = 17;
constexpr int kMinimiseTopic = 19;
// Close and minimise box cells: normal, hover, pressed, disabled.
constexpr StateCells kBoxCells {0, 1, 2, 3};

// Rectangles with the right and bottom edges outside, as the boxes are given.
QRect Span(int l, int t, int r, int b)
{
    // QRect counts both corners as inside, hence the minus one: Span(0, 4, 19, 18) is 19 wide and
    // 14 high, the size of one box cell.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
}  // namespace

CaptionBar::CaptionBar(QWidget *owner, int width, const QString &title, bool hasMinimise)
    : owner_(owner), width_(width), title_(title.left(255)), hasMinimise_(hasMinimise)
{
    closeRect_ = Span(width - 25, 4, width - 6, 18);
    minimiseRect_ = Span(width - 44, 4, width - 26, 18);
    moveWatch_.setInterval(30);
    // The release that ends a system move may not reach the owner as a mouse event, so the timer
    // looks every 30 ms for buttons that are up.
    connect(&moveWatch_, &QTimer::timeout, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) EndMove();
    });
}

CaptionBar::~CaptionBar()
{
    if (watching_ && owner_) owner_->removeEventFilter(this);
}

void CaptionBar::Paint()
{
    owner_->update(QRect(0, 0, width_, kBandHeight));
}

void CaptionBar::Paint(QPainter &p)
{
    // The inactive look sits nine pixels to the right of the active one in the same bitmap.
    const int k = active_ ? 0 : 9;
    const QPixmap &strip = VexilBitmap(810);
    Blit(p, 2, 0, strip, k + 2, 0, 5, kBandHeight);
    // A single pixel column is stretched over the middle, so the strip fits different widths. The
    // right end is drawn afterwards and covers its last two pixels.
    StretchBlit(p, QRect(5, 0, width_ - 9, kBandHeight), strip, QRect(k + 5, 0, 1, kBandHeight));
    Blit(p, width_ - 6, 0, strip, k + 3, 0, 4, kBandHeight);

    QColor text = Grey(128);
    if (!active_)
        text = QColor(200, 200, 200);
    else if (caption_.State() == PressState::Hovered)
        text = colour::Hover;
    else if (caption_.State() == PressState::Pressed)
        text = colour::Emphasis;
    p.setFont(KitFont(kArial, 11));
    p.setPen(text);
    DrawTextAt(p, 22, 4, title_);

    // A strip in a state other than normal takes icon cell 1, whether the window is active or not.
    const int icon = caption_.State() != PressState::Normal ? 1 : (active_ ? 0 : 2);
    Blit(p, 5, 5, VexilBitmap(850), icon * 12, 0, 12, 12);
    Blit(p, closeRect_.left(), closeRect_.top(), VexilBitmap(820), CellOf(close_.State(), kBoxCells) * 19, 0, 19, 14);
    if (hasMinimise_)
        Blit(p, minimiseRect_.left(), minimiseRect_.top(), VexilBitmap(840), CellOf(minimise_.State(), kBoxCells) * 19,
             0, 19, 14);
}

void CaptionBar::ShowTopic(int topic)
{
    if (panel_) panel_->ShowTopic(topic);
}

bool CaptionBar::TrackCaption(QPoint pos)
{
    if (pos.y() >= kBandHeight) return caption_.Leave();
    // Enter runs only when EndPress returns false, so one call takes at most one of the two steps.
    return caption_.EndPress() || caption_.Enter();
}

void CaptionBar::MouseMove(QPoint pos)
{
    // In a drag by hand pos is ignored: it is relative to the owner, which is itself moving. The
    // new place comes from the cursor less the offset taken at the press.
    if (manualMove_) {
        QPoint to = PointerForMove() - moveOffset_;
        if (!owner_->isWindow()) {
            // A child dialogue stays whole inside its parent, where the learner can reach it.
            const QSize room = (owner_->parentWidget()->size() - owner_->size()).expandedTo(QSize(0, 0));
            // A parent of 400 by 300 and an owner of 300 by 100 keep the corner within 0..100 and
            // 0..200. For an owner larger than its parent, expandedTo holds the upper bounds at 0,
            // since std::clamp needs them no lower than the lower ones.
            to = QPoint(std::clamp(to.x(), 0, room.width()), std::clamp(to.y(), 0, room.height()));
        }
        owner_->move(to);
        return;
    }
    // SetActive disables the close box of an inactive window, so this one test stops hover and
    // topics for the whole strip.
    if (!close_.Enabled()) return;
    if (TrackCaption(pos)) Paint();
    if (closeRect_.contains(pos)) {
        if (close_.Enter()) {
            // The pointer can jump from one box to the other between two events, so entering one
            // also leaves the other.
            minimise_.Leave();
            Paint();
        }
        ShowTopic(closeTopic_ == -1 ? kDefaultCloseTopic : closeTopic_);
    } else if (hasMinimise_ && minimiseRect_.contains(pos)) {
        if (minimise_.Enter()) {
            close_.Leave();
            Paint();
        }
        ShowTopic(kMinimiseTopic);
    } else {
        // Stored first because both boxes must be left: inside the || the second Leave could be
        // skipped.
        const bool closeChanged = close_.Leave();
        if (minimise_.Leave() || closeChanged) Paint();
    }
}

void CaptionBar::MouseDown(QPoint pos)
{
    // The position and Press must both agree; a box that refuses the press lets it fall through to
    // the strip.
    if (closeRect_.contains(pos) && close_.Press()) {
        Paint();
    } else if (hasMinimise_ && minimiseRect_.contains(pos) && minimise_.Press()) {
        Paint();
    } else if (pos.y() < kBandHeight) {
        caption_.Press();
        Paint();
        StartMove();
    }
}

QPoint CaptionBar::PointerForMove() const
{
    // QWidget::move takes screen coordinates for a window and the parent's coordinates for a
    // child.
    return owner_->isWindow() ? CursorPos() : owner_->parentWidget()->mapFromGlobal(CursorPos());
}

void CaptionBar::StartMove()
{
    moving_ = true;
    if (owner_->isWindow()) {
        if (owner_ != MainWindow()) owner_->setWindowOpacity(kMovingOpacity);
        QWindow *handle = owner_->windowHandle();
        if (handle && handle->startSystemMove()) {
            // manualMove_ is still false here, so MouseMove does not compete with the system for
            // the window's position.
            moveWatch_.start();
            PumpMessages();
            return;
        }
    }
    // Child dialogues, and platforms without a system move, follow the mouse by hand.
    manualMove_ = true;
    // A pointer at (130, 55) and an owner at (100, 50) give (30, 5), which MouseMove subtracts
    // again to find the corner.
    moveOffset_ = PointerForMove() - owner_->pos();
    PumpMessages();
}

void CaptionBar::EndMove()
{
    moveWatch_.stop();
    manualMove_ = false;
    // With no move under way the call ends here and leaves the opacity alone.
    if (!moving_) return;
    moving_ = false;
    if (owner_->isWindow()) owner_->setWindowOpacity(1.0);
}

int CaptionBar::MouseUp(QPoint pos)
{
    // Ends a drag by hand; a system move is left to the timer.
    if (manualMove_) EndMove();
    TrackCaption(pos);
    Paint();
    if (close_.Enabled() && closeRect_.contains(pos)) return 1;
    if (hasMinimise_ && minimise_.Enabled() && minimiseRect_.contains(pos)) {
        if (QWidget *main = MainWindow())
            main->showMinimized();
        else
            owner_->window()->showMinimized();
    }
    // Back to normal, or disabled in an inactive window.
    close_.Enable(active_);
    minimise_.Enable(active_);
    Paint();
    return 0;
}

void CaptionBar::SetActive(bool active)
{
    active_ = active;
    close_.Enable(active);
    minimise_.Enable(active);
    Paint();
}

void CaptionBar::SetWidth(int width)
{
    width_ = width;
    closeRect_ = Span(width - 25, 4, width - 6, 18);
    minimiseRect_ = Span(width - 47, 4, width - 27, 18);
    owner_->update();
}

void CaptionBar::SetOnClose(std::function<void()> onClose)
{
    onClose_ = std::move(onClose);
    // An empty function clears the action but does not stop a watch that has already begun.
    if (onClose_) WatchOwner();
}

void CaptionBar::WatchOwner()
{
    if (watching_) return;
    watching_ = true;
    // Without tracking, Qt sends moves only while a button is held, and the boxes could not show
    // hover.
    owner_->setMouseTracking(true);
    owner_->installEventFilter(this);
}

bool CaptionBar::OverBox(QPoint pos) const
{
    return closeRect_.contains(pos) || (hasMinimise_ && minimiseRect_.contains(pos));
}

bool CaptionBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != owner_) return false;
    switch (event->type()) {
    case QEvent::MouseMove: MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint()); break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            MouseUp(static_cast<QMouseEvent *>(event)->position().toPoint()) == 1 && onClose_) {
            // The action may destroy this bar or replace onClose_ while it runs, so a copy is
            // called and no member is touched afterwards. Returning true then stops the event from
            // going on to an owner that may be gone.
            auto close = onClose_;
            close();
            return true;
        }
        break;
    default: break;
    }
    // False passes the event on to the owner as well, even when the bar has just acted on it.
    return false;
}

}  // namespace kit
