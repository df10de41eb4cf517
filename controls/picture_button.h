#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "hover_tracker.h"

namespace kit {

// A button made of three whole artpak images (normal, hover, pressed).
class PictureButton : public QWidget {
public:
    using Callback = std::function<void()>;
    enum State { Normal = 0, Hovered = 1, Pressed = 2 };

    PictureButton(QWidget *parent, int x, int y, int firstImageId, Callback onPress, Callback onClick,
                  const QString &explanation);

    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void HoldDown(int ms);  // also disables the button until released
    int GetState() const { return state_; }
    HoverTracker &Hover() { return hover_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    void SetState(int state);
    void Release();
    void EndHover();

    QPixmap frames_[3];
    int state_ = Normal;
    bool enabled_ = true;
    bool held_ = false;
    Callback onPress_, onClick_;
    HoverTracker hover_;
    QTimer holdTimer_;
};

}  // namespace kit
