/*
 * Shared drawing helpers for the generated pictures. Blank supplies the canvas that Strip divides
 * into cells, while the panel and the mark are painted with whatever painter the caller passes.
 * Both of these leave their own pen and brush set on it.
 */
#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

namespace art {

QImage Blank(int w, int h, const QColor &fill)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Smooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
}

void RoundedPanel(QPainter &p, const QRectF &r, qreal radius, const QColor &top, const QColor &bottom,
                  const QColor &outline)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(outline, 1));
    // The half-pixel inset centres the 1 px outline on whole pixels: a width of 28 runs from 0.5
    // to 27.5.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QImage Strip(int cells, int w, int h, int pitch, const std::function<void(QPainter &, int)> &paintCell, int totalWidth)
{
    // Three cells 16 wide at pitch 20 need 20 * 2 + 16 = 56.
    QImage image = Blank(totalWidth > 0 ? totalWidth : pitch * (cells - 1) + w, h);
    QPainter p(&image);
    for (int i = 0; i < cells; ++i) {
        // Save and restore keep one cell's shift, clip and pen from reaching the next.
        p.save();
        p.translate(i * pitch, 0);
        p.setClipRect(0, 0, w, h);
        paintCell(p, i);
        p.restore();
    }
    return image;
}

void DrawProgramMark(QPainter &p, const QRectF &r)
{
    // The mark is laid out on a 60-unit square; at width 12 the scale is 0.2.
    const qreal s = r.width() / 60.0;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(30, 40, 150));
    g.setColorAt(1, QColor(0, 0, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 14 * s, 14 * s);
    p.setPen(QPen(Qt::white, 7 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(
        {r.topLeft() + QPointF(16, 16) * s, r.topLeft() + QPointF(30, 44) * s, r.topLeft() + QPointF(44, 16) * s}));
}

QColor Mix(const QColor &a, const QColor &b, double t)
{
    // Adding 0.5 rounds instead of truncating: halfway from 10 to 13 gives 12.
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

}  // namespace art
