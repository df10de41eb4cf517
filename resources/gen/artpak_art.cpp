// The program's own bitmaps, at the identifiers and sizes the program loads.
#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include "art.h"
#include "fonts.h"

namespace art {

namespace {

// The About window's logo: the program's mark and its name, on nothing, so the ruled background
// shows around them.
QImage AboutLogo()
{
    QImage image = Blank(70, 12);
    QPainter p(&image);
    Smooth(p);
    DrawProgramMark(p, QRectF(0, 0, 12, 12));
    p.setFont(kit::KitFont(kit::kTahoma, 11, true));
    p.setPen(kNavy);
    p.drawText(QRect(16, 0, 54, 12), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vokabo"));
    return image;
}

// Round picture buttons of the flash-card player: play, stop, back to first.
QImage PictureButton(int glyph, int frame)
{
    QImage image = Blank(28, 27, Qt::white);
    QPainter p(&image);
    Smooth(p);
    const QColor tops[3] = {Qt::white, Qt::white, QColor(208, 218, 244)};
    const QColor bottoms[3] = {QColor(228, 231, 238), QColor(218, 228, 252), QColor(238, 242, 252)};
    const QColor outlines[3] = {kLine, kLineHover, QColor(90, 108, 180)};
    RoundedPanel(p, QRectF(0, 0, 28, 27), 7, tops[frame], bottoms[frame], outlines[frame]);
    const QColor ink = frame == 0 ? kNavy : kBlue;
    const qreal d = frame == 2 ? 1 : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (glyph == 0) {
        p.drawPolygon(QPolygonF({QPointF(11 + d, 8 + d), QPointF(19 + d, 13.5 + d), QPointF(11 + d, 19 + d)}));
    } else if (glyph == 1) {
        p.drawRoundedRect(QRectF(9.5 + d, 9 + d, 9, 9), 1.5, 1.5);
    } else {
        p.drawRect(QRectF(8.5 + d, 8.5 + d, 2, 10));
        p.drawPolygon(QPolygonF({QPointF(19 + d, 8.5 + d), QPointF(11.5 + d, 13.5 + d), QPointF(19 + d, 18.5 + d)}));
    }
    return image;
}

QImage MessageIcon(bool question)
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    Smooth(p);
    const QColor ring = question ? QColor(70, 90, 190) : QColor(0, 0, 128);
    QRadialGradient g(QPointF(12, 10), 22);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, question ? QColor(214, 224, 250) : QColor(220, 226, 244));
    p.setBrush(g);
    p.setPen(QPen(ring, 1.5));
    p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    p.setPen(ring);
    p.setFont(kit::KitFont(QStringLiteral("Liberation Serif"), 20, true));
    p.drawText(QRect(2, 3, 28, 27), Qt::AlignCenter, question ? QStringLiteral("?") : QStringLiteral("i"));
    return image;
}

// Small three-frame buttons (normal, hover, pressed) with a glyph: 0 back, 1 forward, 2 more.
QImage ButtonFrame(int w, int h, int glyph, int frame)
{
    QImage image = Blank(w, h);
    QPainter p(&image);
    Smooth(p);
    const QColor tops[3] = {Qt::white, Qt::white, QColor(214, 222, 246)};
    const QColor bottoms[3] = {QColor(230, 232, 238), QColor(220, 228, 250), QColor(236, 240, 252)};
    const QColor outlines[3] = {kLine, kLineHover, QColor(90, 108, 180)};
    RoundedPanel(p, QRectF(0, 0, w, h), 4, tops[frame], bottoms[frame], outlines[frame]);
    const QColor ink = frame == 0 ? kNavy : kBlue;
    const QPointF c(w / 2.0 + (frame == 2 ? 0.5 : 0), h / 2.0 + (frame == 2 ? 0.5 : 0));
    if (glyph == 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = -1; i <= 1; ++i) p.drawEllipse(QRectF(c.x() + i * 5 - 1.25, c.y() - 1.25, 2.5, 2.5));
    } else {
        const qreal dx = glyph == 0 ? 1.5 : -1.5;
        p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({c + QPointF(dx, -4), c + QPointF(-dx, 0), c + QPointF(dx, 4)}));
    }
    return image;
}

// A vertical grip: a rounded bar with three ridges.
QImage Grip()
{
    QImage image = Blank(6, 29);
    QPainter p(&image);
    Smooth(p);
    RoundedPanel(p, QRectF(0, 0, 6, 29), 3, Qt::white, QColor(226, 230, 240), kLine);
    for (int y : {11, 14, 17}) {
        p.fillRect(QRectF(1.5, y, 3, 1), kLine);
        p.fillRect(QRectF(1.5, y + 1, 3, 1), Qt::white);
    }
    return image;
}

// A blank key cap, raised (0) or pressed (1).
QImage KeyCap(int pressed)
{
    QImage image = Blank(24, 24);
    QPainter p(&image);
    Smooth(p);
    // The key's side shows under a raised key only.
    if (!pressed) RoundedPanel(p, QRectF(0, 1, 24, 23), 5, QColor(214, 218, 228), QColor(196, 200, 212), kLine);
    const QRectF top = pressed ? QRectF(0, 1, 24, 23) : QRectF(0, 0, 24, 21);
    RoundedPanel(p, top, 5, pressed ? QColor(208, 216, 240) : Qt::white,
                 pressed ? QColor(232, 236, 250) : QColor(236, 238, 244), pressed ? kLineHover : kLine);
    return image;
}

// A level meter: light to navy in segments, in a rounded trough (opaque: 24 bits per pixel).
QImage LevelMeter()
{
    QImage image(80, 14, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    Smooth(p);
    RoundedPanel(p, QRectF(0, 1, 80, 12), 4, QColor(238, 240, 246), Qt::white, kLine);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int x = 4; x + 3 <= 76; x += 5) p.fillRect(x, 4, 3, 6, Mix(QColor(190, 200, 232), kNavy, (x - 4) / 69.0));
    return image;
}

// An arrow in navy pointing at angle degrees (0 right, 90 down), about 2 * size long.
void DrawArrow(QPainter &p, QPointF centre, qreal angle, qreal size)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-size, 0), QPointF(size * 0.2, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF({QPointF(size, 0), QPointF(0, -size * 0.6), QPointF(0, size * 0.6)}));
    p.restore();
}

// A raised key cap with a navy glyph on it.
void DrawKey(QPainter &p, const QRectF &r, const std::function<void(QPointF centre)> &glyph)
{
    RoundedPanel(p, r.adjusted(0, 2, 0, 2), 5, QColor(214, 218, 228), QColor(196, 200, 212), kLine);
    RoundedPanel(p, r, 5, Qt::white, QColor(236, 238, 244), kLine);
    glyph(r.center());
}

// The word review's keyboard shortcuts: the arrow keys (up, left, down, right) and K, each with
// what it does.
const QRect kShortcutKeys[5] = {{34, 8, 30, 26}, {2, 40, 30, 26}, {34, 40, 30, 26}, {66, 40, 30, 26}, {34, 96, 30, 26}};

QImage ReviewShortcutsPicture()
{
    QImage image = Blank(193, 154, Qt::white);
    QPainter p(&image);
    for (int y = 0; y < 154; y += 2) p.fillRect(0, y, 193, 1, QColor(236, 236, 236));
    Smooth(p);
    const qreal angles[4] = {-90, 180, 90, 0};  // up, left, down, right
    for (int k = 0; k < 4; ++k) DrawKey(p, kShortcutKeys[k], [&](QPointF c) { DrawArrow(p, c, angles[k], 7); });
    DrawKey(p, kShortcutKeys[4], [&p](QPointF c) {
        p.setPen(kNavy);
        p.setFont(kit::KitFont(kit::kArial, 15, true));
        p.drawText(QRectF(c.x() - 15, c.y() - 13, 30, 26), Qt::AlignCenter, QStringLiteral("K"));
    });
    // What each key does, in the order up, left, down, right, beside a small arrow.
    const char *const captions[4] = {"Play again", "Previous", "Next", "Next word"};
    p.setFont(kit::KitFont(kit::kArial, 11));
    for (int k = 0; k < 4; ++k) {
        const qreal y = 12 + 16 * k;
        DrawArrow(p, QPointF(112, y), angles[k], 4);
        p.setPen(QColor(96, 96, 96));
        p.drawText(QRectF(122, y - 8, 71, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(captions[k]));
    }
    p.drawText(QRectF(74, 96, 119, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Know It / Don't Know It"));
    return image;
}

// The row bullets of the multiple-choice exercises: four 26 x 25 cells side by side, for no row
// hovered, another row hovered, this row hovered, and answered.
QImage MultiChoiceBullets()
{
    QImage image = Blank(104, 25, Qt::white);
    QPainter p(&image);
    Smooth(p);
    const QColor fill[4] = {{176, 184, 214}, {222, 226, 238}, {40, 40, 255}, {200, 200, 200}};
    const QColor ring[4] = {{120, 128, 170}, {196, 200, 216}, {0, 0, 160}, {170, 170, 170}};
    for (int cell = 0; cell < 4; ++cell) {
        p.setPen(QPen(ring[cell], 1.5));
        p.setBrush(fill[cell]);
        p.drawEllipse(QRectF(26 * cell + 7.5, 7.5, 11, 11));
    }
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(78 + 10, 13), QPointF(78 + 12.5, 15.5), QPointF(78 + 16.5, 10)}));
    return image;
}

QImage ConnectDot(bool linked)
{
    QImage image = Blank(14, 14, Qt::white);
    QPainter p(&image);
    Smooth(p);
    p.setPen(QPen(linked ? QColor(255, 146, 76) : QColor(176, 184, 204), 1.5));
    p.setBrush(linked ? QColor(255, 206, 170) : Qt::white);
    p.drawEllipse(QRectF(2, 2, 10, 10));
    return image;
}

// State images of the custom word-file builder's list: off, on, partial, unavailable.
QImage StateImage(int state)
{
    QImage image = Blank(15, 13, Qt::white);
    QPainter p(&image);
    Smooth(p);
    p.setPen(QPen(state == 3 ? QColor(220, 220, 220) : kLine, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 0.5, 12, 12), 2, 2);
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (state == 1) p.drawPolyline(QPolygonF({QPointF(4, 6.5), QPointF(6.5, 9), QPointF(11, 3.5)}));
    if (state == 2) p.fillRect(QRectF(5, 4, 5, 5), QColor(150, 160, 200));
    if (state == 3) p.fillRect(QRectF(4.5, 6, 6, 1.5), QColor(214, 214, 214));  // nothing to choose
    return image;
}

QImage OptionsStrip()
{
    QImage image = Blank(22, 12);
    QPainter p(&image);
    Smooth(p);
    QImage wide = Blank(40, 12);
    {
        QPainter w(&wide);
        Smooth(w);
        RoundedPanel(w, QRectF(0, 0, 40, 12), 5, Qt::white, QColor(232, 235, 243), kLine);
    }
    p.drawImage(0, 0, wide, 0, 0, 10, 12);
    p.drawImage(10, 0, wide, 19, 0, 2, 12);
    p.drawImage(12, 0, wide, 30, 0, 10, 12);
    return image;
}

QImage SmallIcons()
{
    QImage image = Blank(22, 11, Qt::white);
    QPainter p(&image);
    Smooth(p);
    // 0: a magnifier ("show"), 1: a small list.
    p.setPen(QPen(kNavy, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1, 1, 6, 6));
    p.setPen(QPen(kNavy, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 6.5), QPointF(9.5, 9.5));
    p.setPen(QPen(kNavy, 1));
    for (int y = 2; y <= 8; y += 3) p.drawLine(QPointF(13, y + 0.5), QPointF(20, y + 0.5));
    return image;
}

QImage ProgramIcon()
{
    QImage image = Blank(64, 64);
    QPainter p(&image);
    Smooth(p);
    DrawProgramMark(p, QRectF(2, 2, 60, 60));
    return image;
}

}  // namespace

void DrawArtpak(Pictures &out)
{
    auto put = [&out](int id, const QImage &image) { out[QStringLiteral("%1.png").arg(id)] = image; };
    put(102, AboutLogo());
    put(333, Grip());
    for (int i = 0; i < 2; ++i) put(500 + i, KeyCap(i));
    {
        Pictures vexil;
        DrawVexil(vexil);
        put(511, vexil[QStringLiteral("511.png")]);
    }
    put(512, LevelMeter());
    put(900, ReviewShortcutsPicture());
    for (int f = 0; f < 3; ++f) {
        put(4100 + f, PictureButton(0, f));
        put(4110 + f, PictureButton(1, f));
        put(4130 + f, PictureButton(2, f));
    }
    put(5078, ConnectDot(false));
    put(5079, ConnectDot(true));
    for (int s = 0; s < 4; ++s) put(8260 + s, StateImage(s));
    put(13465, MessageIcon(true));
    put(13466, MessageIcon(false));
    put(16000, MultiChoiceBullets());
    for (int f = 0; f < 3; ++f) {
        put(28100 + f, ButtonFrame(16, 20, 0, f));
        put(28110 + f, ButtonFrame(17, 20, 1, f));
        put(28120 + f, ButtonFrame(24, 20, 2, f));
    }
    put(28200, OptionsStrip());
    put(34010, SmallIcons());
    out[QStringLiteral("icon.png")] = ProgramIcon();
}

}  // namespace art
