#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "hover_rules.h"

class QWidget;

namespace kit {

class ExplainPopup;
class InstructionsPanel;

// The instruction topic a control shows in an InstructionsPanel on hover.
struct InstructionsHook {
    InstructionsPanel *panel = nullptr;
    int topic = -1;
    void Show() const;
};

// Hover tracking with the explanation popup, shared by every control that
// explains itself: a 10 ms poll while the cursor is over the control.
class HoverTracker {
public:
    HoverTracker(QWidget *control, QColor popupBackground, bool clampPopup = true);
    ~HoverTracker();

    void SetExplanation(const QString &text) { explanation_ = text; }
    void SetPopupName(const QString &name) { popupName_ = name; }
    // Starts the poll (when not running). onLeave runs when the cursor has left.
    void Start();
    void Stop();           // ends the hover at once without calling onLeave
    void SuppressPopup();  // a press: hide the popup and keep it away this hover
    bool Running() const { return timer_.isActive(); }
    bool PopupVisible() const { return popup_ != nullptr; }
    QWidget *Popup() const;

    // One poll with an explicit cursor (global) and time; the timer uses the kit's.
    void PollAt(QPoint globalCursor, qint64 tick);

    std::function<void()> onLeave;

private:
    void HidePopup();

    QWidget *control_;
    QColor background_;
    bool clamp_;
    QString explanation_;
    QString popupName_ = QStringLiteral("PopupExplain");
    HoverState state_;
    QTimer timer_;
    QPointer<QWidget> popup_;
};

// Polls until the cursor leaves a widget, then calls onLeave once.
class LeaveWatcher {
public:
    LeaveWatcher(QWidget *widget, int intervalMs);
    void Start();
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }
    void Check();  // one poll now
    std::function<void()> onLeave;
    // Optional: what counts as inside (default: the widget's rectangle).
    std::function<bool(QPoint local)> inside;

private:
    QWidget *widget_;
    QTimer timer_;
};

}  // namespace kit
