// The control kit's skins: every bitmap the controls take from vexil, at the
// cell geometry the controls copy from.
#include <QPainterPath>
#include <QPolygonF>

#include "art.h"

namespace art {

namespace {

// The colours RoundedPanel takes for one cell: fill at the top, fill at the bottom, and the border
// line.
struct Look {
    QColor top, bottom, outline;
};

// normal, hover, pressed, disabled, unavailable
Look ButtonLook(int cell, bool alternate)
{
    // The tint reaches only the normal cell; the other four look the same in both skins, so
    // changing one of them changes both.
    const QColor tint = alternate ? QColor(246, 248, 255) : QColor(250, 250, 250);
    switch (cell) {
    case 0: return {Qt::white, Mix(tint, QColor(226, 229, 236), 0.6), kLine};
    case 1: return {Qt::white, QColor(222, 230, 250), kLineHover};
    case 2: return {QColor(214, 222, 244), QColor(240, 243, 252), QColor(90, 108, 180)};
    case 3: return {QColor(252, 252, 252), QColor(244, 244, 244), QColor(222, 222, 222)};
    default: return {QColor(253, 253, 253), QColor(250, 250, 250), QColor(236, 236, 236)};
    }
}

// The cell numbers are those of ButtonLook. Drawing is in cell-local coordinates, with 0,0 at the
// cell's top left.
QImage ButtonSkin(int cellWidth, int height, bool alternate)
{
    return Strip(5, cellWidth, height, cellWidth, [&](QPainter &p, int cell) {
        Smooth(p);
        const Look look = ButtonLook(cell, alternate);
        // The radius follows the height, about 9.2 for 24 and 8.5 for 22, so the corners stay just
        // short of a half circle at either size.
        RoundedPanel(p, QRectF(0, 0, cellWidth, height), height / 2.6, look.top, look.bottom, look.outline);
        if (cell == 2) {  // a soft inner shadow along the top of a pressed button
            p.setPen(QPen(QColor(0, 0, 80, 28), 1));
            p.drawLine(QPointF(6, 1.5), QPointF(cellWidth - 6, 1.5));
        }
    });
}

QImage Tick()
{
    return Strip(3, 12, 12, 12, [](QPainter &p, int cell) {
        // The cell is filled with opaque white first, so a copied cell also covers a tick drawn
        // there earlier.
        p.fillRect(0, 0, 12, 12, Qt::white);
        Smooth(p);
        const QColor colour = cell == 0 ? kNavy : (cell == 1 ? kBlue : QColor(200, 200, 200));
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 6.5), QPointF(5, 9), QPointF(9.5, 3)}));
    });
}

// The two states reverse the shading: raised runs from light down to dark, pressed from dark down
// to light, which makes the key look sunk.
QImage Key(bool down)
{
    QImage image = Blank(21, 31, Qt::white);
    QPainter p(&image);
    Smooth(p);
    if (down)
        RoundedPanel(p, QRectF(0, 0, 21, 31), 5, QColor(206, 214, 236), QColor(232, 236, 248), kLineHover);
    else
        RoundedPanel(p, QRectF(0, 0, 21, 31), 5, Qt::white, QColor(226, 228, 234), kLine);
    return image;
}

// Play-button frames of the word panel: normal, hot, playing, no recording.
QImage PlayStrip()
{
    return Strip(
        4, 18, 14, 19,
        [](QPainter &p, int state) {
            Smooth(p);
            // The colour tables are indexed by state and must have as many entries as the strip
            // has cells, four here.
            const QColor fills[4] = {QColor(246, 247, 250), QColor(226, 234, 252), QColor(206, 240, 210),
                                     QColor(250, 250, 250)};
            const QColor lines[4] = {kLine, kLineHover, QColor(90, 160, 100), kFaint};
            RoundedPanel(p, QRectF(0, 0, 18, 14), 4, Qt::white, fills[state], lines[state]);
            const QColor glyph[4] = {kNavy, kBlue, QColor(20, 120, 40), QColor(214, 214, 214)};
            p.setPen(Qt::NoPen);
            p.setBrush(glyph[state]);
            p.drawPolygon(QPolygonF({QPointF(7, 3.5), QPointF(12.5, 7), QPointF(7, 10.5)}));
        },
        77);
}

// The state must be 0 to 3, since it indexes a four-entry table; DrawVexil passes just that range.
// The colours run navy, blue, green and grey.
QImage Speaker(int state)
{
    QImage image = Blank(19, 14);
    QPainter p(&image);
    Smooth(p);
    const QColor colours[4] = {kNavy, kBlue, QColor(20, 140, 50), QColor(210, 210, 210)};
    const QColor c = colours[state];
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(
        QPolygonF({QPointF(2, 5), QPointF(5, 5), QPointF(9, 2), QPointF(9, 12), QPointF(5, 9), QPointF(2, 9)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so this runs from -60 to
    // +60 degrees and opens towards the speaker on the left.
    p.drawArc(QRectF(7, 4, 5, 6), -60 * 16, 120 * 16);
    if (state != 3) p.drawArc(QRectF(7, 1.5, 9, 11), -60 * 16, 120 * 16);
    return image;
}

// The four corner pieces that round DrawPanelFrame's corners.
QImage PanelCorners(bool alternate)
{
    // A whole panel is drawn and its corners cut out, so the pieces carry exactly the curve a full
    // frame would have.
    QImage panel = Blank(40, 40, Qt::white);
    {
        // The inner scope ends this painter before the panel is read as a source below.
        QPainter p(&panel);
        Smooth(p);
        p.setBrush(Qt::white);
        p.setPen(QPen(alternate ? QColor(140, 146, 170) : QColor(150, 150, 150), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 39), 5, 5);
        p.setPen(QPen(alternate ? QColor(184, 190, 210) : QColor(190, 190, 190), 1));
        p.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 4, 4);
    }
    QImage out = Blank(29, 7, Qt::white);
    QPainter p(&out);
    // The pieces go clockwise from top left with one spare column between them: 7 + 1 + 7 + 1 + 6
    // + 1 + 6 gives the width of 29. The top right piece is 7 wide, so it is cut from x 33, while
    // the 6-wide bottom right one is cut from 34.
    p.drawImage(0, 0, panel, 0, 0, 7, 7);
    p.drawImage(8, 0, panel, 33, 0, 7, 6);
    p.drawImage(16, 0, panel, 34, 34, 6, 6);
    p.drawImage(23, 0, panel, 0, 34, 6, 6);
    return out;
}

// Two 9-wide columns hold the variants, the first bluish and the second neutral grey.
QImage CaptionStrip()
{
    QImage image = Blank(18, 20);
    QPainter p(&image);
    for (int variant = 0; variant < 2; ++variant) {
        const QColor top = variant == 0 ? QColor(255, 255, 255) : QColor(255, 255, 255);
        const QColor bottom = variant == 0 ? QColor(232, 235, 243) : QColor(246, 246, 246);
        for (int y = 0; y < 20; ++y) {
            // Dividing by 18 makes the mix factor reach 1 exactly on row 18; row 19 is a separate,
            // darker base line.
            const QColor c =
                y == 19 ? (variant == 0 ? QColor(206, 210, 222) : QColor(232, 232, 232)) : Mix(top, bottom, y / 18.0);
            p.fillRect(variant * 9, y, 9, 1, c);
        }
    }
    return image;
}

// Close (cross) or minimise (bar) boxes: normal, hover, pressed, disabled.
QImage CaptionBox(bool close)
{
    return Strip(4, 19, 14, 19, [close](QPainter &p, int state) {
        Smooth(p);
        const Look looks[4] = {{Qt::white, QColor(240, 241, 245), kLine},
                               {Qt::white, QColor(222, 230, 250), kLineHover},
                               {QColor(210, 219, 244), QColor(236, 240, 252), QColor(90, 108, 180)},
                               {QColor(252, 252, 252), QColor(248, 248, 248), QColor(230, 230, 230)}};
        RoundedPanel(p, QRectF(0, 0, 19, 14), 4, looks[state].top, looks[state].bottom, looks[state].outline);
        const QColor glyph[4] = {QColor(96, 96, 110), kBlue, kNavy, QColor(214, 214, 214)};
        p.setPen(QPen(glyph[state], 1.6, Qt::SolidLine, Qt::RoundCap));
        // The pressed glyph moves half a pixel right and down, so it seems to give under the
        // click; PlayButtons and DropArrows do the same.
        const qreal d = state == 2 ? 0.5 : 0;
        if (close) {
            p.drawLine(QPointF(7 + d, 4 + d), QPointF(12 + d, 9 + d));
            p.drawLine(QPointF(12 + d, 4 + d), QPointF(7 + d, 9 + d));
        } else {
            p.drawLine(QPointF(6.5 + d, 9 + d), QPointF(12.5 + d, 9 + d));
        }
    });
}

QImage CaptionIcon()
{
    return Strip(3, 12, 12, 12, [](QPainter &p, int cell) {
        Smooth(p);
        const QColor fill = cell == 0 ? kNavy : (cell == 1 ? kBlue : QColor(210, 210, 210));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 3, 3);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3.2, 3.5), QPointF(6, 8.8), QPointF(8.8, 3.5)}));
    });
}

QImage SoundPanelSkin()
{
    QImage image = Blank(29, 39, Qt::white);
    QPainter p(&image);
    Smooth(p);
    // One wide panel, cut into left cap (0-12), column 14 and right cap (16-28).
    QImage wide = Blank(60, 39, Qt::white);
    {
        QPainter w(&wide);
        Smooth(w);
        RoundedPanel(w, QRectF(0, 0, 60, 39), 8, QColor(252, 252, 253), QColor(236, 238, 244), kLine);
        // Antialiasing is turned off so that the inset's edges land on whole pixels and are not
        // blended into their neighbours.
        w.setRenderHint(QPainter::Antialiasing, false);
        // The white inset covers x 13 to 46 and y 8 to 30. A darker line above and a paler one
        // below make it look sunk.
        w.fillRect(QRect(13, 8, 34, 23), Qt::white);
        w.fillRect(QRect(13, 7, 34, 1), QColor(200, 204, 216));
        w.fillRect(QRect(13, 31, 34, 1), QColor(228, 230, 236));
    }
    p.drawImage(0, 0, wide, 0, 0, 14, 39);
    // Columns 30 and 31 lie in the middle of the panel, clear of both rounded ends, so they can be
    // repeated to any width.
    p.drawImage(14, 0, wide, 30, 0, 2, 39);
    p.drawImage(16, 0, wide, 47, 0, 13, 39);
    return image;
}

QImage PlayButtons()
{
    return Strip(3, 14, 20, 14, [](QPainter &p, int state) {
        Smooth(p);
        const QColor glyph[3] = {kNavy, kBlue, QColor(20, 140, 50)};
        p.setPen(Qt::NoPen);
        p.setBrush(glyph[state]);
        const qreal d = state == 2 ? 0.5 : 0;
        p.drawPolygon(QPolygonF({QPointF(3 + d, 5 + d), QPointF(11 + d, 10 + d), QPointF(3 + d, 15 + d)}));
    });
}

QImage RecordButtons()
{
    return Strip(4, 17, 20, 17, [](QPainter &p, int state) {
        Smooth(p);
        const QColor fill[4] = {QColor(200, 60, 60), QColor(230, 40, 40), QColor(160, 20, 20), QColor(220, 220, 220)};
        p.setPen(QPen(state == 3 ? QColor(205, 205, 205) : QColor(120, 30, 30), 1));
        p.setBrush(fill[state]);
        p.drawEllipse(QRectF(4.5, 6.5, 8, 8));
    });
}

// Corners and edges of the FrameBox: active at x 0, inactive at x 14.
QImage FrameBoxSkin()
{
    // Each column is 13 wide with one spare between them. Downwards, four 13-high corners, each
    // followed by a spare row, and 3 rows of edge pieces from 56 make 59.
    QImage image = Blank(27, 59);
    QPainter p(&image);
    for (int column = 0; column < 2; ++column) {
        const int c = column * 14;
        const QColor line = column == 0 ? QColor(176, 184, 204) : QColor(226, 226, 226);
        const QColor soft = column == 0 ? QColor(228, 232, 242) : QColor(244, 244, 244);
        QImage ring = Blank(40, 40);
        {
            QPainter r(&ring);
            Smooth(r);
            r.setBrush(Qt::NoBrush);
            // The wide pen is centred on 1.5 and covers 0 to 3; the thin line on the same path
            // covers 1 to 2, leaving one soft pixel on each side. The order matters, as the wide
            // stroke would hide the line.
            r.setPen(QPen(soft, 3));
            r.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 6, 6);
            r.setPen(QPen(line, 1));
            r.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 6, 6);
        }
        p.drawImage(c, 0, ring, 0, 0, 13, 13);      // top left
        p.drawImage(c, 14, ring, 27, 0, 13, 13);    // top right
        p.drawImage(c, 28, ring, 0, 27, 13, 13);    // bottom left
        p.drawImage(c, 42, ring, 27, 27, 13, 13);   // bottom right
        // Both edge pieces are cut at 20, halfway along a side and well past the curve, and are 3
        // deep to take in the whole border.
        p.drawImage(c, 56, ring, 20, 0, 1, 3);      // the column for the top and bottom edges
        p.drawImage(c + 3, 56, ring, 0, 20, 3, 2);  // the piece for the left and right edges
    }
    return image;
}

QImage SmallArrows(bool up)
{
    return Strip(4, 8, 8, 9, [up](QPainter &p, int state) {
        Smooth(p);
        // Here the palest grey comes first, whereas Tick, CaptionBox and RecordButtons have it
        // last.
        const QColor colours[4] = {QColor(214, 214, 214), QColor(120, 128, 160), kBlue, kNavy};
        p.setPen(Qt::NoPen);
        p.setBrush(colours[state]);
        const qreal d = state == 3 ? 0.5 : 0;
        if (up)
            p.drawPolygon(QPolygonF({QPointF(0.5, 6 + d), QPointF(4, 1.5 + d), QPointF(7.5, 6 + d)}));
        else
            p.drawPolygon(QPolygonF({QPointF(0.5, 2 + d), QPointF(4, 6.5 + d), QPointF(7.5, 2 + d)}));
    });
}

QImage DropArrows()
{
    return Strip(3, 16, 15, 16, [](QPainter &p, int state) {
        Smooth(p);
        const Look looks[3] = {{Qt::white, QColor(236, 238, 244), kLine},
                               {Qt::white, QColor(222, 230, 250), kLineHover},
                               {QColor(210, 219, 244), QColor(236, 240, 252), QColor(90, 108, 180)}};
        RoundedPanel(p, QRectF(0, 0, 16, 15), 3, looks[state].top, looks[state].bottom, looks[state].outline);
        p.setPen(Qt::NoPen);
        // Hover and pressed share the blue arrow; the panel colours and the half-pixel shift tell
        // them apart.
        p.setBrush(state == 0 ? kNavy : kBlue);
        const qreal d = state == 2 ? 0.5 : 0;
        p.drawPolygon(QPolygonF({QPointF(4.5 + d, 6 + d), QPointF(8 + d, 10 + d), QPointF(11.5 + d, 6 + d)}));
    });
}

// Row images of the main window's word-file list: ordinary, ordinary busy,
// custom-built, custom busy, spare.
QImage RowImage(int kind)
{
    QImage image = Blank(16, 16);
    QPainter p(&image);
    Smooth(p);
    // Busy and custom are independent: kind 3 is both, so it gets the greyed page and also a dot,
    // itself grey. Kind 4 is an ordinary page with a green dot in the same place.
    const bool busy = kind == 1 || kind == 3;
    const bool custom = kind == 2 || kind == 3;
    const QColor body = busy ? QColor(236, 236, 236) : Qt::white;
    const QColor edge = busy ? QColor(190, 190, 190) : QColor(110, 120, 160);
    p.setPen(QPen(edge, 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    p.setPen(QPen(busy ? QColor(210, 210, 210) : QColor(170, 178, 206), 1));
    for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
    if (custom) {
        p.setPen(Qt::NoPen);
        p.setBrush(busy ? QColor(200, 200, 200) : QColor(255, 146, 76));
        p.drawEllipse(QRectF(9, 9, 6, 6));
    }
    if (kind == 4) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 210, 120));
        p.drawEllipse(QRectF(9, 9, 6, 6));
    }
    return image;
}

QImage Grip()
{
    QImage image = Blank(12, 12);
    QPainter p(&image);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Skipping i + j below 2 drops three of the nine dots and leaves a triangle of six in
            // the lower right corner.
            if (i + j < 2) continue;
            const int x = 1 + 4 * i, y = 1 + 4 * j;
            p.fillRect(x, y, 2, 2, QColor(150, 156, 176));
            p.fillRect(x + 1, y + 1, 1, 1, QColor(220, 224, 236));
        }
    return image;
}

QImage ResizeCursor()
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    Smooth(p);
    // A double-headed arrow, symmetrical about 16,16, the middle of the image.
    QPainterPath arrow;
    arrow.moveTo(3, 16);
    arrow.lineTo(10, 9);
    arrow.lineTo(10, 13);
    arrow.lineTo(22, 13);
    arrow.lineTo(22, 9);
    arrow.lineTo(29, 16);
    arrow.lineTo(22, 23);
    arrow.lineTo(22, 19);
    arrow.lineTo(10, 19);
    arrow.lineTo(10, 23);
    arrow.closeSubpath();
    // The white outline keeps the black arrow visible on a dark ground.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    return image;
}

}  // namespace

// Stores each skin under the file name that serves as its key. A name changed here must be changed
// wherever that picture is asked for.
void DrawVexil(Pictures &out)
{
    // The third argument picks the alternate tint, so 3.png and 4.png differ only in the normal
    // cell.
    out[QStringLiteral("4.png")] = ButtonSkin(34, 24, false);
    out[QStringLiteral("3.png")] = ButtonSkin(34, 24, true);
    out[QStringLiteral("40.png")] = ButtonSkin(30, 22, false);
    out[QStringLiteral("400.png")] = Tick();
    out[QStringLiteral("500.png")] = Key(false);
    out[QStringLiteral("501.png")] = Key(true);
    out[QStringLiteral("511.png")] = PlayStrip();
    // The speaker states become separate images, 601.png to 604.png, not one strip.
    for (int i = 0; i < 4; ++i) out[QStringLiteral("%1.png").arg(601 + i)] = Speaker(i);
    out[QStringLiteral("610.png")] = PanelCorners(false);
    out[QStringLiteral("620.png")] = PanelCorners(true);
    out[QStringLiteral("810.png")] = CaptionStrip();
    out[QStringLiteral("820.png")] = CaptionBox(true);
    out[QStringLiteral("840.png")] = CaptionBox(false);
    out[QStringLiteral("850.png")] = CaptionIcon();
    out[QStringLiteral("1000.png")] = SoundPanelSkin();
    out[QStringLiteral("1001.png")] = PlayButtons();
    out[QStringLiteral("1002.png")] = RecordButtons();
    out[QStringLiteral("7000.png")] = FrameBoxSkin();
    out[QStringLiteral("7100.png")] = SmallArrows(true);
    out[QStringLiteral("7101.png")] = SmallArrows(false);
    out[QStringLiteral("7200.png")] = DropArrows();
    for (int i = 0; i < 5; ++i) out[QStringLiteral("%1.png").arg(7500 + i)] = RowImage(i);
    out[QStringLiteral("7700.png")] = Grip();
    out[QStringLiteral("cursor/resize.png")] = ResizeCursor();
}

}  // namespace art
