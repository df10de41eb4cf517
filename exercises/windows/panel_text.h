#pragma once
// Text on the exercises' information panels and feedback lines: Tahoma 12 bold, antialiased, on
// a transparent background.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace exercises {

QFont PanelFont();
// The text with its top-left corner at (x, y) in the colour (Win32 order 0x00BBGGRR).
void DrawPanelText(QPainter &p, int x, int y, const QString &text, unsigned bgr);
int PanelTextWidth(const QString &text);
// A word file's name in double quotes, shortened to maxWidth.
QString QuotedName(const std::u16string &name, int maxWidth);

}  // namespace exercises
