/*
 * Draws, measures and shortens text in one shared font, so that widths worked out here match what
 * DrawPanelText puts on the panel.
 */
#include "panel_text.h"

#include "draw_helpers.h"
#include "fonts.h"

#include <QFontMetrics>

namespace exercises {

QFont PanelFont()
{
    return kit::KitFont(kit::kTahoma, 12, true);
}

void DrawPanelText(QPainter &p, int x, int y, const QString &text, const QColor &colour)
{
    p.setFont(PanelFont());
    p.setPen(colour);
    kit::DrawTextAt(p, x, y, text);
}

int PanelTextWidth(const QString &text)
{
    return QFontMetrics(PanelFont()).horizontalAdvance(text);
}

QString QuotedName(const std::u16string &name, int maxWidth)
{
    QString text = QString::fromStdU16String(name);
    // The name is fitted in place, measured in the panel font.
    kit::QuoteAndFit(kit::MeasureWith(PanelFont()), maxWidth, text);
    return text;
}

}  // namespace exercises
