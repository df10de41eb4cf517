#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace kit {

// A rounded panel with an optional title; the owner paints its content.
class FrameWindow : public QWidget {
public:
    using PaintCallback = std::function<void(QPainter &p)>;
    using ClickCallback = std::function<void(int)>;

    FrameWindow(QWidget *owner, int x, int y, int w, int h, const QString &title = {}, PaintCallback onPaint = {},
                ClickCallback onClick = {});

    void SetActive(int state);  // -1 forces a repaint
    void MoveTo(int x, int y) { move(x, y); }
    void SetWidth(int w) { resize(w, height()); }
    QWidget *Window() { return this; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;

private:
    QString title_;
    PaintCallback onPaint_;
    ClickCallback onClick_;
    bool active_ = true;
};

}  // namespace kit
