#pragma once
// A child window the exercise draws itself (feedback lines, information panels): it calls its
// paint function on every repaint.
#include <QWidget>

#include <functional>

namespace exercises {

class PaintedPanel : public QWidget {
public:
    using Paint = std::function<void(QPainter &p)>;
    PaintedPanel(QWidget *parent, const QRect &geometry, const QString &className, Paint paint);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Paint paint_;
};

}  // namespace exercises
