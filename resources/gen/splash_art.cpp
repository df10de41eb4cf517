/*
 * Paints the 362 by 247 splash picture in layers, each over the last: faint ruled lines, a rounded
 * border, the program mark, the name, a subtitle and five colour bars.
 */
#include "art.h"
#include "fonts.h"

namespace art {

QImage DrawSplash()
{
    QImage image = Blank(362, 247, Qt::white);
    QPainter p(&image);
    for (int y = 0; y < 247; y += 2) p.fillRect(0, y, 362, 1, QColor(232, 232, 232));
    Smooth(p);
    p.setPen(QPen(QColor(176, 184, 204), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6.5, 6.5, 349, 234), 14, 14);
    DrawProgramMark(p, QRectF(34, 52, 64, 64));
    // The grey copy goes down first, 3 pixels right and below, so the navy name drawn over it
    // seems to cast a shadow.
    p.setPen(QColor(192, 192, 192));
    p.setFont(kit::KitFont(kit::kTahoma, 34, true));
    p.drawText(QPointF(122, 98), QStringLiteral("Vokabo"));
    p.setPen(kNavy);
    p.drawText(QPointF(119, 95), QStringLiteral("Vokabo"));
    p.setFont(kit::KitFont(kit::kTahoma, 13));
    p.setPen(QColor(96, 100, 130));
    p.drawText(QPointF(122, 118), QStringLiteral("German vocabulary trainer"));
    const QColor colours[5] = {{210, 120, 120}, {120, 210, 120}, {120, 120, 210}, {255, 146, 76}, {178, 234, 234}};
    // Bars 34 wide at a pitch of 40 run from x 122 to 316, in the lamp colours of five buttons on
    // ExercisePanel.
    for (int i = 0; i < 5; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(122 + i * 40, 146, 34, 10), 3, 3);
    }
    // The band from y 170 down stays empty: the splash window writes the maker's notice there.
    return image;
}

}  // namespace art
