#include "sound/panels/sound_skins.h"

#include <QPainter>
#include <QPainterPath>

#include "resource_modules.h"

namespace sound {

namespace {

QPixmap Load(const QPixmap &fromModule, QSize size, void (*draw)(QPainter &, QSize))
{
    if (!fromModule.isNull())
        return fromModule;
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p, size);
    return pixmap;
}

void DrawPanel(QPainter &p, QSize s)
{
    p.fillRect(0, 0, s.width(), s.height(), QColor(222, 226, 238));
    p.fillRect(0, 8, s.width(), 23, QColor(248, 249, 253));
    p.setPen(QColor(128, 136, 168));
    p.drawLine(0, 0, s.width() - 1, 0);
    p.drawLine(0, s.height() - 1, s.width() - 1, s.height() - 1);
    p.drawLine(0, 0, 0, s.height() - 1);
    p.drawLine(s.width() - 1, 0, s.width() - 1, s.height() - 1);
    // Middle column (x 14) stays plain: it is stretched behind the buttons and the waveform.
    p.setPen(QColor(248, 249, 253));
    p.drawLine(14, 8, 14, 30);
}

void DrawPlay(QPainter &p, QSize)
{
    const QColor fills[3] = {QColor(0, 0, 128), QColor(0, 0, 192), QColor(0, 128, 0)};
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < 3; ++f) {
        QPainterPath tri;
        tri.moveTo(14 * f + 3, 4);
        tri.lineTo(14 * f + 12, 10);
        tri.lineTo(14 * f + 3, 16);
        tri.closeSubpath();
        p.fillPath(tri, fills[f]);
    }
}

void DrawRecord(QPainter &p, QSize)
{
    const QColor fills[4] = {QColor(160, 0, 0), QColor(224, 0, 0), QColor(255, 64, 64), QColor(200, 200, 200)};
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < 4; ++f) {
        p.setBrush(fills[f]);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(17 * f + 3.5, 5.5, 10, 10));
    }
}

void DrawSpeaker(QPainter &p, QSize s, QColor colour)
{
    p.fillRect(0, 0, s.width(), s.height(), QColor(240, 242, 248));
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(3, 5);
    body.lineTo(6, 5);
    body.lineTo(10, 2);
    body.lineTo(10, 12);
    body.lineTo(6, 9);
    body.lineTo(3, 9);
    body.closeSubpath();
    p.fillPath(body, colour);
    p.setPen(QPen(colour, 1));
    p.drawArc(QRectF(9, 4, 4, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(9, 2, 7, 10), -60 * 16, 120 * 16);
}

void DrawStrip(QPainter &p, QSize s)
{
    p.fillRect(0, 0, s.width(), s.height(), QColor(236, 238, 246));
    p.setPen(QColor(128, 136, 168));
    p.drawLine(0, s.height() - 1, s.width() - 1, s.height() - 1);
    p.drawLine(0, 0, 0, s.height() - 1);
    p.drawLine(s.width() - 1, 0, s.width() - 1, s.height() - 1);
}

SoundSkins LoadSkins()
{
    SoundSkins skins;
    skins.panel = Load(kit::VexilBitmap(1000), {29, 39}, DrawPanel);
    skins.playStrip = Load(kit::VexilBitmap(1001), {42, 20}, DrawPlay);
    skins.recordStrip = Load(kit::VexilBitmap(1002), {68, 20}, DrawRecord);
    static void (*const speakers[4])(QPainter &, QSize) = {
        [](QPainter &p, QSize s) { DrawSpeaker(p, s, QColor(0, 0, 128)); },
        [](QPainter &p, QSize s) { DrawSpeaker(p, s, QColor(0, 0, 192)); },
        [](QPainter &p, QSize s) { DrawSpeaker(p, s, QColor(0, 128, 0)); },
        [](QPainter &p, QSize s) { DrawSpeaker(p, s, QColor(200, 200, 200)); },
    };
    for (int i = 0; i < 4; ++i)
        skins.speaker[i] = Load(kit::VexilBitmap(601 + i), {19, 14}, speakers[i]);
    skins.optionsStrip = Load(kit::ArtpakBitmap(28200), {22, 12}, DrawStrip);
    return skins;
}

}  // namespace

const SoundSkins &Skins()
{
    static const SoundSkins skins = LoadSkins();
    return skins;
}

void RegisterSoundClasses() { Skins(); }

void RegisterSpeakerButton() { Skins(); }

}  // namespace sound
