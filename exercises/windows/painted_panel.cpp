/*
 * Qt does not clear this widget before painting, so every repaint fills it white before the
 * supplied function, if one is set, draws on top.
 */
#include "painted_panel.h"

#include <QPainter>

namespace exercises {

PaintedPanel::PaintedPanel(QWidget *parent, const QRect &geometry, const QString &className, Paint paint)
    : QWidget(parent), paint_(std::move(paint))
{
    setObjectName(className);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
    show();
}

void PaintedPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (paint_) paint_(p);
}

}  // namespace exercises
