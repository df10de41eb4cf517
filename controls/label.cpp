/*
 * Draws one line of text in a widget kept at the size of that text, so a new text needs a new
 * layout while a new colour needs only a repaint.
 */
#include "label.h"

#include <QFontMetrics>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"

namespace kit {

namespace {
const QColor kDefaultLabelColour(210, 210, 220);
}

Label::Label(QWidget *owner, int x, int y, const QString &text, int fontSize)
    : QWidget(owner), text_(text), fontSize_(fontSize), colour_(kDefaultLabelColour)
{
    setObjectName(QStringLiteral("LabelClassWndClass"));
    // Qt no longer clears the background, so paintEvent has to cover the whole label itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(x, y);
    Layout();
    hide();
}

void Label::Layout()
{
    const QFontMetrics metrics(KitFont(kTahoma, fontSize_));
    // An empty text measures 0, so the width is held at 1.
    setFixedSize(std::max(1, metrics.horizontalAdvance(text_)), metrics.height());
    update();
}

void Label::SetText(const QString &text)
{
    text_ = text;
    Layout();
}

void Label::SetColour(const QColor &colour)
{
    colour_ = colour.isValid() ? colour : kDefaultLabelColour;
    update();
}

void Label::MoveTo(int x, int y)
{
    // An x of -1 leaves the label in place, and y is then ignored too.
    if (x != -1) move(x, y);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Ruled from the label's own top, so it lines up with an even-placed owner background.
    DrawLinedBackground(p, 0, 0, width(), height(), true);
    p.setFont(KitFont(kTahoma, fontSize_));
    p.setPen(colour_);
    DrawTextAt(p, 0, 0, text_);
}

}  // namespace kit
