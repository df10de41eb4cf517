/*
 * Gives captioned toggles their layout, background and hover handling. The constructor lays out
 * the caption, sizes the widget to it and prepares the pixmap that DrawBackgroundAndCaption starts
 * from. Controls that share a hover slot have one hover among them: EnterHover ends the hover of
 * the control in the slot and takes its place, and EndHover gives the slot up. The leave watcher
 * ends a hover too, unless stickyHover_ holds it.
 */
#include "caption_toggle.h"

#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

CaptionToggle::CaptionToggle(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y,
                             int maxWidth, int indent, int extra, int emptySize, int firstLine,
                             QPointer<CaptionToggle> &hoveredSlot)
    : QWidget(parent), indent_(indent), caption_(caption), firstLine_(firstLine), leave_(this, kHoverPollMs),
      hoveredSlot_(hoveredSlot)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    layout_ = LayOutCaption(MeasureWith(KitFont(kArial, 12)), caption_, maxWidth, indent, extra, emptySize);
    setGeometry(x, y, layout_.width, layout_.height);
    // Must follow setGeometry, as the pixmap takes the widget's size and the source is read at its
    // position.
    FillBackground(background, true);
    leave_.onLeave = [this] {
        if (!stickyHover_) EndHover();
    };
    show();
}

void CaptionToggle::FillBackground(const QPixmap *source, bool lined)
{
    background_ = QPixmap(size());
    QPainter p(&background_);
    if (source && !source->isNull()) {
        p.fillRect(rect(), Qt::white);
        p.drawPixmap(0, 0, *source, x(), y(), width(), height());
        return;
    }
    p.fillRect(rect(), Qt::white);
    if (lined)
        for (int ly = firstLine_; ly <= height(); ly += 2) p.fillRect(QRect(0, ly, width(), 1), colour::Greyed);
}

void CaptionToggle::SetLinedBackground(bool lined)
{
    FillBackground(nullptr, lined);
    update();
}

bool CaptionToggle::EnterHover()
{
    if (hovered_) return false;
    hovered_ = true;
    update();
    // The former control is ended before the slot is overwritten, because the slot is the only way
    // to reach it.
    if (hoveredSlot_ && hoveredSlot_ != this) hoveredSlot_->EndHover();
    hoveredSlot_ = this;
    leave_.Start();
    return true;
}

void CaptionToggle::EndHover()
{
    leave_.Stop();
    stickyHover_ = false;
    hovered_ = false;
    // Leaving takes back an unfinished press: 1 returns to 0 and 3 to 2, so the setting itself
    // stays as it was.
    if (value_ == 1)
        value_ = 0;
    else if (value_ == 3)
        value_ = 2;
    // Only the holder clears the slot, so ending this hover cannot drop another control's entry.
    if (hoveredSlot_ == this) hoveredSlot_ = nullptr;
    update();
}

void CaptionToggle::SetValue(int value)
{
    value_ = value;
    update();
}

void CaptionToggle::DrawBackgroundAndCaption(QPainter &p, const QColor &colour, bool underline)
{
    p.drawPixmap(0, 0, background_);
    if (caption_.isEmpty()) return;
    p.setFont(KitFont(kArial, 12, false, underline));
    p.setPen(colour);
    if (layout_.breakIndex > 0) {
        DrawTextAt(p, indent_, 0, caption_.left(layout_.breakIndex));
        // The space at the break is dropped: "Show all words" with a break at 8 becomes "Show all"
        // and "words".
        DrawTextAt(p, indent_, 14, caption_.mid(layout_.breakIndex + 1));
    } else {
        DrawTextAt(p, indent_, 0, caption_);
    }
}

}  // namespace kit
