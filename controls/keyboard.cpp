/*
 * Runs the on-screen keyboard: an image with the drawn keys, a child widget that shows this image
 * and takes the input, and a callback that receives the characters. Clicks find their key by
 * position, physical keys by key code and produced character. In both cases the image is redrawn
 * with the key down before the character is reported, and a release redraws it with no key down.
 * The on-screen Shift belongs to the keyboard and affects clicks, while physical keys bring their
 * own case.
 */
#include "keyboard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "frame_window.h"
#include "kit_env.h"
#include "keyboard_layout.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {
constexpr quint32 kCapsLockMask = 0x2;  // the lock bit of the platform's modifier state
}

// The key area: paints the keyboard's surface and turns input into presses.
class KeyArea : public QWidget {
public:
    KeyArea(KeyBoard *board, QWidget *parent) : QWidget(parent), board_(board)
    {
        setObjectName(QStringLiteral("NKB"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
        // The size equals that of surface_, so a mouse position here is also a position in the
        // image and in the key table.
        setGeometry(12, 23, 400, 140);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, board_->surface_);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) return;
        setFocus(Qt::MouseFocusReason);
        board_->PressAt(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) board_->Draw(-1);
    }
    // Refusing the focus change lets Tab arrive in keyPressEvent instead of leaving the keyboard.
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!board_->enabled_) return;
        int vk = keys::VirtualKeyForKeycode(event->nativeScanCode());
        // Only an event without a scan code falls back on Qt's key. An unknown position stays 0
        // and can still type the character its layout produced.
        if (vk == 0 && event->nativeScanCode() == 0) vk = FallbackVirtualKey(event);
        // The two are joined by "or", so Shift during Caps Lock still gives the upper character.
        const bool upper = (event->nativeModifiers() & kCapsLockMask) || (event->modifiers() & Qt::ShiftModifier);
        const QChar produced = event->text().size() == 1 ? event->text().at(0) : QChar();
        const keys::PhysicalPress press = keys::PressForPhysicalKey(vk, produced);
        // A key of the table is drawn down and typed from its slot; any other character goes
        // straight to the owner with no key drawn.
        if (press.key >= 0)
            board_->PhysicalKey(press.key, upper);
        else if (press.ch != 0 && board_->onChar_)
            board_->onChar_(press.ch);
    }
    void keyReleaseEvent(QKeyEvent *) override
    {
        if (board_->enabled_) board_->Draw(-1);
    }

private:
    // Without a platform key code (synthetic events) the key's own code is used.
    static int FallbackVirtualKey(const QKeyEvent *event)
    {
        const int key = event->key();
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // same values as the virtual keys
        switch (key) {
        case Qt::Key_Space: return 0x20;
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 0x0D;
        default: break;
        }
        // The remaining keys are found by their lower character, and slots without a virtual key
        // are passed over: "ö" gives 0xBA, but "!" gives 0.
        for (int i = 0; i < keys::kKeyCount; ++i)
            if (event->text().size() == 1 && keys::Slot(i).lower == event->text().at(0).toLower().unicode() &&
                keys::Slot(i).virtualKey != 0)
                return keys::Slot(i).virtualKey;
        return 0;
    }

    KeyBoard *board_;
};

// The area gets this pointer before surface_ is built, so its constructor may only store it.
KeyBoard::KeyBoard(QWidget *parent, int x, int y, CharCallback onChar)
    : frame_(new FrameWindow(parent, x, y, 420, 173, QStringLiteral("KeyBoard"))), area_(new KeyArea(this, frame_)),
      surface_(400, 140, QImage::Format_RGB32), onChar_(std::move(onChar))
{
    Draw(-1);
    area_->show();
}

KeyBoard::~KeyBoard()
{
    // The area is a child of the frame and is deleted with it.
    delete frame_;
}

QWidget *KeyBoard::Frame() const
{
    return frame_;
}
QWidget *KeyBoard::Area() const
{
    return area_;
}

void KeyBoard::Enable(bool enabled)
{
    enabled_ = enabled;
    Draw(-1);
    SetFocus();
}

void KeyBoard::SetFocus()
{
    area_->setFocus(Qt::OtherFocusReason);
}

void KeyBoard::Draw(int downKey)
{
    downKey_ = downKey;
    surface_.fill(Qt::white);
    QPainter p(&surface_);
    const QColor ink = enabled_ ? colour::Text : Grey(128);
    p.setFont(KitFont(kArial, 20));
    for (int i = 0; i < keys::kKeyCount; ++i) {
        const keys::KeySlot &slot = keys::Slot(i);
        if (slot.rect.isNull()) continue;
        // QRect::right() is one less than this sum; the first key has left 1 and width 35, so
        // right is 36 here.
        const int left = slot.rect.left(), top = slot.rect.top(), right = left + slot.rect.width();
        const int w = slot.rect.width();
        const int d = i == downKey ? 1 : 0;
        const QPixmap &face = VexilBitmap(d ? 501 : 500);
        // The face is drawn in three parts so that its ends keep their width: 9 pixels left, 8
        // right, and one source column stretched between them. A 35 wide key gets 9 + 18 + 8.
        StretchBlit(p, QRect(left, top, 9, 34), face, QRect(0, 0, 9, 31));
        StretchBlit(p, QRect(left + 9, top, w - 17, 34), face, QRect(12, 0, 1, 31));
        StretchBlit(p, QRect(right - 8, top, 8, 34), face, QRect(13, 0, 8, 31));
        p.setPen(ink);
        if (i == keys::kShift) {
            // While Shift is on, its label stays red and one pixel down, even after the release
            // has drawn the face up again.
            const int s = shift_ ? 1 : d;
            p.setPen(shift_ ? QColor(220, 0, 0) : ink);
            DrawTextAt(p, left + 13 + s, top + 5 + s, QStringLiteral("Shift"));
        } else if (i == keys::kSpace) {
            DrawTextAt(p, left + 64 + d, top + 5 + d, QStringLiteral("Space"));
        } else if (i == keys::kEnter) {
            DrawTextAt(p, left + 8 + d, top + 5 + d, QStringLiteral("Enter"));
        } else if (i == keys::kBackspace) {
            // Saving and restoring keeps the wide pen and the antialiasing away from the keys
            // drawn later.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ink, 2));
            const QPointF tip(left + 9 + d, top + 17 + d);
            p.drawLine(QPointF(right - 9 + d, top + 17 + d), tip);
            p.drawLine(tip, QPointF(left + 15 + d, top + 11 + d));
            p.drawLine(tip, QPointF(left + 15 + d, top + 23 + d));
            p.restore();
        } else {
            const QChar label(shift_ ? slot.upper : slot.lower);
            DrawTextAt(p, left + 10 + d - (i < 2 ? 2 : 0), top + 5 + d, QString(label));
        }
    }
    p.end();
    area_->update();
}

void KeyBoard::PressAt(QPoint point)
{
    if (!enabled_) {
        Beep();
        return;
    }
    const int key = keys::KeyAt(point);
    // In a letter row the keys are 35 wide at a step of 36, so x = 36 falls between the first two
    // and types nothing.
    if (key < 0) return;
    if (key == keys::kShift) {
        shift_ = !shift_;
        Draw(key);
        return;
    }
    const keys::KeySlot &slot = keys::Slot(key);
    // Read before shift_ is cleared, because the case depends on it.
    const char16_t ch = shift_ ? slot.upper : slot.lower;
    shift_ = false;  // the on-screen Shift acts for one key
    Draw(key);
    // The owner is called last, when the shift state and the drawing are already settled.
    if (onChar_) onChar_(ch);
}

// The case comes from the caller; the on-screen Shift is neither used nor cleared here.
void KeyBoard::PhysicalKey(int key, bool upper)
{
    const keys::KeySlot &slot = keys::Slot(key);
    Draw(key);
    if (onChar_) onChar_(upper ? slot.upper : slot.lower);
}

}  // namespace kit
