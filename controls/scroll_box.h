#pragma once
#include <QWidget>
#include <functional>

#include "hover_tracker.h"
#include "press_state.h"

namespace kit {

// What a scroll box asks of its owner: the text to show (written into *text), or an arrow clicked
// (text null).
enum class ScrollEvent { Text, Up, Down };

// A value box with up and down arrows; the owner supplies the text at each
// paint and handles the arrow clicks (see NumberStepper for a number).
class ScrollBox : public QWidget {
public:
    using EventCallback = std::function<void(int userValue, ScrollEvent event, QString *text)>;
    ScrollBox(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent, int userValue);

    void Enable(bool enabled);
    void Refresh() { update(); }
    PressState GetState() const { return box_.State(); }
    PressState UpState() const { return up_.State(); }
    PressState DownState() const { return down_.State(); }
    QRect UpRect() const;
    QRect DownRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    void Fire();

    EventCallback onEvent_;
    int userValue_;
    PressMachine box_;  // hover and enabling only; the arrows take the presses
    PressMachine up_, down_;
    LeaveWatcher leave_;
};

// A grip at the bottom-right corner of its owner that changes the owner's width.
class ResizeGrip : public QWidget {
public:
    // phase 0 while dragging (return true to accept dx), 1 at release with the
    // final dx, 2 at release after a refusal (dx 0).
    using ResizeCallback = std::function<bool(int dx, int phase)>;

    ResizeGrip(QWidget *owner, ResizeCallback onResize);
    void SetY(int ownerHeight) { move(x(), ownerHeight - 14); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    int OwnerRightEdge() const;

    ResizeCallback onResize_;
    bool dragging_ = false;
    bool refused_ = false;
    int anchor_ = 0;  // the owner's right edge in global x at the press
    int dx_ = 0;
};

}  // namespace kit
