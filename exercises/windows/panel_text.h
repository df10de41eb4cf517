#pragma once
// Text on the exercises' information panels and feedback lines: Tahoma 12 bold, antialiased, on
// a transparent background.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include "palette.h"

namespace exercises {

// The colours of the exercises' panels and lines.
namespace ink {
constexpr QColor Label = kit::FromColorRef(0xC0C0C0);
constexpr QColor Faint = kit::FromColorRef(0xDCDCDC);
constexpr QColor Navy = kit::FromColorRef(0x800000);
constexpr QColor Blue = kit::FromColorRef(0xFF0000);
constexpr QColor MidBlue = kit::FromColorRef(0xDC0000);
constexpr QColor DarkBlue = kit::FromColorRef(0xC00000);
constexpr QColor Red = kit::FromColorRef(0x0000C0);
}  // namespace ink

QFont PanelFont();
// The text with its top-left corner at (x, y).
void DrawPanelText(QPainter &p, int x, int y, const QString &text, const QColor &colour);
int PanelTextWidth(const QString &text);
// A word file's name in double quotes, shortened to maxWidth.
QString QuotedName(const std::u16string &name, int maxWidth);

}  // namespace exercises
