/*
 * Runs a button drawn from three bitmaps. Mouse and key handlers change press_, whose state picks
 * the frame at paint time, so a change needs an update to be seen. The hover helper calls EndHover
 * through onLeave, and one shared pointer keeps track of the single hovered button.
 */
#include "picture_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {
// Becomes null by itself when the button is deleted.
QPointer<PictureButton> hoveredPictureButton;
// Images: normal, hover, pressed; a disabled button shows the normal one.
constexpr StateCells kFrames {0, 1, 2, 0};
}  // namespace

PictureButton::PictureButton(QWidget *parent, int x, int y, int firstImageId, Callback onPress, Callback onClick,
                             const QString &explanation)
    : QWidget(parent), onPress_(std::move(onPress)), onClick_(std::move(onClick)),
      hover_(this, colour::PicturePopupBackground, false)
{
    setObjectName(QStringLiteral("PicButtonClassWndClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < 3; ++i) frames_[i] = ArtpakBitmap(firstImageId + i);
    // A missing first bitmap still gives a valid size of one pixel.
    const QSize size = frames_[0].isNull() ? QSize(1, 1) : frames_[0].size();
    setGeometry(x, y, size.width(), size.height());
    // Two corner radii of 7.5 need 15 pixels; lower buttons stay rectangular.
    if (size.height() >= 15) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, size.width() + 1, size.height() + 1), 7.5, 7.5);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    hover_.SetExplanation(explanation);
    hover_.SetPopupName(QStringLiteral("PicButtonPopupExplain"));
    hover_.onLeave = [this] { EndHover(); };
    holdTimer_.setSingleShot(true);
    QObject::connect(&holdTimer_, &QTimer::timeout, [this] { Release(); });
    show();
}

void PictureButton::EndHover()
{
    if (hoveredPictureButton == this) hoveredPictureButton = nullptr;
    if (press_.Leave()) update();
}

void PictureButton::Enable(bool enabled)
{
    press_.Enable(enabled);
    update();
}

void PictureButton::HoldDown(int ms)
{
    // 0 releases at once and a positive time releases by the timer; a negative one starts no
    // timer, so the hold lasts until something else releases it.
    if (ms == 0) {
        Release();
        return;
    }
    press_.Hold(true);
    update();
    if (ms > 0) holdTimer_.start(ms);
}

void PictureButton::Release()
{
    holdTimer_.stop();
    press_.EndHold();
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QPixmap &frame = frames_[CellOf(press_.State(), kFrames)];
    if (!frame.isNull()) p.drawPixmap(0, 0, frame);
}

void PictureButton::mouseMoveEvent(QMouseEvent *)
{
    // Goes on only from the normal state, so that moves over a hovered button do not start the
    // hover again.
    if (press_.State() != PressState::Normal || !press_.TakesInput()) return;
    if (hoveredPictureButton && hoveredPictureButton != this) {
        // Ended from here because the other button may not have noticed yet that the mouse left
        // it.
        hoveredPictureButton->hover_.Stop();
        hoveredPictureButton->EndHover();
    }
    hoveredPictureButton = this;
    press_.Enter();
    update();
    hover_.Start();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !press_.Press()) return;
    update();
    hover_.SuppressPopup();
    if (onPress_) onPress_();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the button gives no click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (!press_.TakesInput()) return;
    press_.Release();
    update();
    if (onClick_) {
        // The handler may delete this button or replace onClick_, so a copy is called and no
        // member is touched after it.
        Callback click = onClick_;
        click();
    }
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!press_.TakesInput()) return;
    // Enter clicks as soon as the key goes down and does not call onPress_.
    press_.Leave();
    update();
    if (onClick_) {
        Callback click = onClick_;
        click();
    }
}

}  // namespace kit
