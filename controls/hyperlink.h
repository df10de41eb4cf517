/*
 * A link widget built from a press state machine, a hover tracker and a blinker. The widget's
 * event handlers feed these helpers, and painting reads their state back.
 */
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "blinker.h"
#include "hover_tracker.h"
#include "press_state.h"

namespace kit {

// Underlined clickable Tahoma text with an explanation popup.
class Hyperlink : public QWidget {
public:
    using PressCallback = std::function<void(Hyperlink *self)>;
    using ClickCallback = std::function<void(Hyperlink *self, int rightButton)>;
    Hyperlink(QWidget *owner, int x, int y, const QString &text, int fontSize, PressCallback onPress,
              ClickCallback onClick, const QString &explanation, int topic = -1);

    void Enable(bool enabled);
    // Affects only the text colour; an unavailable link still takes presses and clicks.
    void SetAvailable(bool available);
    void Blink(bool on);
    // The pointer is kept and used on mouse moves, so the panel must outlive the link or be
    // detached with null.
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }
    PressState GetState() const { return press_.State(); }
    HoverTracker &Hover() { return hover_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    void Click(int rightButton);

    QString text_;
    int fontSize_;
    PressMachine press_;
    bool available_ = true;
    PressCallback onPress_;
    ClickCallback onClick_;
    InstructionsHook instructions_;
    // Declared after press_, which its leave callback uses, so it is destroyed first.
    HoverTracker hover_;
    Blinker blink_;
};

}  // namespace kit
