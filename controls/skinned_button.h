#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "blinker.h"
#include "hover_tracker.h"
#include "press_state.h"
#include "tab_links.h"

namespace kit {

// The command button machine shared by Button and SmallButton: normal, hover,
// pressed, disabled, held and blinking, drawn from a three-part skin.
class SkinnedButton : public QWidget {
public:
    using Callback = std::function<void()>;
    struct Skin {
        int bitmap;     // vexil bitmap of five cells side by side
        int cellWidth;  // pitch of the cells
        int middle;     // width of the stretched middle piece
        int height;
    };

    void Enable(bool enabled);
    bool IsEnabled() const { return press_.Enabled(); }
    void SetAvailable(bool available);
    void SetCaption(const QString &caption);
    void Blink(bool on);
    void HoldDown(int ms);  // > 0 for that time, -1 until HoldDown(0), 0 release now
    void SetTabOrder(QWidget *next, QWidget *previous) { tabs_.Set(next, previous); }
    void SetFocus();
    QPoint MoveTo(int x, int y);  // x = -1 only reports
    QWidget *Window() { return this; }

    PressState GetState() const { return press_.State(); }
    int BlinkPhase() const { return blink_.Phase(); }
    bool IsHeld() const { return press_.Held(); }
    bool HasFocusMark() const { return focused_; }
    HoverTracker &Hover() { return hover_; }

protected:
    SkinnedButton(QWidget *parent, int x, int y, const QString &caption, int fontSize, Callback onPress,
                  Callback onClick, const QString &explanation, const QColor &ledColour, Skin skin);

    void SetSkinBitmap(int bitmap)
    {
        skin_.bitmap = bitmap;
        update();
    }
    InstructionsHook instructions_;

    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Layout();
    void Click();
    void ReleaseHold();
    void EndEnterPress();

    Skin skin_;
    PressMachine press_;
    int fontSize_;
    bool available_ = true;
    bool focused_ = false;
    QColor led_;  // invalid: no lamp
    QString caption_;
    Callback onPress_, onClick_;
    TabLinks tabs_;
    HoverTracker hover_;
    Blinker blink_;
    QTimer holdTimer_, enterTimer_;
};

}  // namespace kit
