/*
 * Declares a button widget that shows one of three pixmaps and leaves its hover, press and hold
 * state to a PressMachine, which the getters read back.
 */
#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "hover_tracker.h"
#include "press_state.h"

namespace kit {

// A button made of three whole artpak images (normal, hover, pressed).
class PictureButton : public QWidget {
public:
    using Callback = std::function<void()>;
    PictureButton(QWidget *parent, int x, int y, int firstImageId, Callback onPress, Callback onClick,
                  const QString &explanation);

    void Enable(bool enabled);
    // Reads the machine's own flag, not QWidget::isEnabled, so the two can differ.
    bool IsEnabled() const { return press_.Enabled(); }
    void HoldDown(int ms);  // also disables the button until released
    PressState GetState() const { return press_.State(); }
    HoverTracker &Hover() { return hover_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    void Release();
    void EndHover();

    // PressState has four values, so it cannot index this array directly: Disabled is 3, one past
    // the end.
    QPixmap frames_[3];
    PressMachine press_;
    Callback onPress_, onClick_;
    HoverTracker hover_;
    QTimer holdTimer_;
};

}  // namespace kit
