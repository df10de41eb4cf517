#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <map>

// Drawing tools and the output of the picture generator.
namespace art {

// One module's pictures, by resource name (e.g. "4.png", "cursor/resize.png").
using Pictures = std::map<QString, QImage>;

QImage Blank(int w, int h, const QColor &fill = Qt::transparent);
// A painter with antialiasing on, for pictures.
void Smooth(QPainter &p);
// A rounded rectangle filled with a vertical gradient and outlined in 1 px.
void RoundedPanel(QPainter &p, const QRectF &r, qreal radius, const QColor &top, const QColor &bottom,
                  const QColor &outline);
// Side-by-side cells: paints cell i into a w x h cell at x = i * pitch.
// totalWidth 0 = just wide enough for the cells.
QImage Strip(int cells, int w, int h, int pitch, const std::function<void(QPainter &, int)> &paintCell,
             int totalWidth = 0);
QColor Mix(const QColor &a, const QColor &b, double t);
// The program's mark: a navy rounded square with a white V, in the square r.
void DrawProgramMark(QPainter &p, const QRectF &r);

// The common colours of the skins.
inline const QColor kNavy {0, 0, 128};
inline const QColor kBlue {0, 0, 192};
inline const QColor kLine {178, 184, 198};
inline const QColor kLineHover {110, 128, 196};
inline const QColor kFaint {226, 226, 226};

void DrawVexil(Pictures &out);
void DrawArtpak(Pictures &out);
QImage DrawSplash();

}  // namespace art
