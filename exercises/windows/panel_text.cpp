#include "panel_text.h"

#include "draw_helpers.h"
#include "fonts.h"

#include <QFontMetrics>

namespace exercises {

QFont PanelFont() { return kit::KitFont(kit::kTahoma, 12, true); }

QColor Bgr(unsigned bgr) { return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)); }

void DrawPanelText(QPainter &p, int x, int y, const QString &text, unsigned bgr)
{
    p.setFont(PanelFont());
    p.setPen(Bgr(bgr));
    kit::DrawTextAt(p, x, y, text);
}

int PanelTextWidth(const QString &text) { return QFontMetrics(PanelFont()).horizontalAdvance(text); }

QString QuotedName(const std::u16string &name, int maxWidth)
{
    QString text = QString::fromStdU16String(name);
    kit::QuoteAndFit(kit::MeasureWith(PanelFont()), maxWidth, text);
    return text;
}

}  // namespace exercises
