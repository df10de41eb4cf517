/*
 * Draws a skinned frame around a hole that a window mask cuts out of the widget. The constructor
 * and Resize set the size first and then rebuild the mask from it, whereas SetActive only asks for
 * a repaint. A title pushes the frame 6 pixels down, so the text sits across its top edge.
 */
#include "frame_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

FrameBox::FrameBox(QWidget *owner, int x, int y, int w, int h, const QString &title)
    : QWidget(owner), title_(title), offset_(title.isEmpty() ? 0 : 6), boxHeight_(h)
{
    setObjectName(QStringLiteral("BFC"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!title_.isEmpty()) titleWidth_ = QFontMetrics(KitFont(kTahoma, 12, true)).horizontalAdvance(title_) + 8;
    setGeometry(x, y, w, h + offset_);
    ApplyRegion();
    show();
}

void FrameBox::ApplyRegion()
{
    const int w = width(), h = height();
    const QRegion outer(0, 0, w, h);
    // A QRect made from two points includes both corners: at w = 100 the hole spans x 6 to 93,
    // leaving 6 pixels on either side.
    const QRegion inner(QRect(QPoint(6, offset_ + 10), QPoint(w - 7, h - 7)));
    setMask(outer.xored(inner));
}

void FrameBox::SetActive(bool active)
{
    active_ = active;
    update();
}

void FrameBox::Resize(int w, int h)
{
    if (h != -1) boxHeight_ = h;
    resize(w, boxHeight_ + offset_);
    ApplyRegion();
    update();
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height();
    const int c = active_ ? 0 : 14;
    const QPixmap &skin = VexilBitmap(7000);
    DrawLinedBackground(p, 0, 0, w, h, active_);
    // With an odd span the last two-row tile runs one row into the bottom corner, which is drawn
    // afterwards.
    for (int ey = offset_ + 13; ey < h - 13; ey += 2) {
        Blit(p, 0, ey, skin, c + 3, 56, 3, 2);
        Blit(p, w - 3, ey, skin, c + 3, 56, 3, 2);
    }
    StretchBlit(p, QRect(13, offset_, w - 26, 3), skin, QRect(c, 56, 1, 3));
    StretchBlit(p, QRect(13, h - 3, w - 26, 3), skin, QRect(c, 56, 1, 3));
    Blit(p, 0, offset_, skin, c, 0, 13, 13);
    Blit(p, w - 13, offset_, skin, c, 14, 13, 13);
    Blit(p, 0, h - 13, skin, c, 28, 13, 13);
    Blit(p, w - 13, h - 13, skin, c, 42, 13, 13);
    if (!title_.isEmpty()) {
        DrawLinedBackground(p, 12, 0, titleWidth_, 12, active_);
        p.setFont(KitFont(kTahoma, 12, true));
        p.setPen(colour::Text);
        DrawTextAt(p, 16, 1, title_);
    }
}

}  // namespace kit
