/*
 * Runs the hover poll for a control and turns its decisions into a popup and a leave callback.
 * Start begins the timer, each tick feeds the cursor and time to HoverPoll, and leaving or Stop
 * ends the hover. LeaveWatcher is the simpler variant without a popup.
 */
#include "hover_tracker.h"

#include <QWidget>

#include "explain_popup.h"
#include "instructions_panel.h"
#include "kit_env.h"

namespace kit {

void InstructionsHook::Show() const
{
    if (panel && topic != -1) panel->ShowTopic(topic);
}

HoverTracker::HoverTracker(QWidget *control, QColor popupBackground, bool clampPopup)
    : control_(control), background_(popupBackground), clamp_(clampPopup)
{
    timer_.setInterval(kHoverPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { PollAt(CursorPos(), Tick()); });
}

HoverTracker::~HoverTracker()
{
    HidePopup();
}

void HoverTracker::Start()
{
    if (!timer_.isActive()) timer_.start();
}

void HoverTracker::Stop()
{
    timer_.stop();
    HidePopup();
    state_ = HoverState {};
}

void HoverTracker::SuppressPopup()
{
    HidePopup();
    // HoverPoll shows nothing while this is set; it is cleared when the cursor leaves or Stop
    // runs.
    state_.shown = true;
}

QWidget *HoverTracker::Popup() const
{
    return popup_;
}

void HoverTracker::PollAt(QPoint globalCursor, qint64 tick)
{
    const QPoint local = control_->mapFromGlobal(globalCursor);
    const HoverDecision d =
        HoverPoll(state_, local, tick, control_->rect().contains(local), !explanation_.isEmpty(), PopupVisible());
    if (d.hidePopup) HidePopup();
    if (d.showPopup) {
        auto *popup = new ExplainPopup(explanation_, background_, globalCursor, clamp_, popupName_);
        popup->show();
        popup_ = popup;
    }
    if (d.leave) {
        // Stopped before the callback, so a Start made from within onLeave stays in force.
        timer_.stop();
        if (onLeave) onLeave();
    }
}

void HoverTracker::HidePopup()
{
    if (popup_) {
        popup_->hide();
        // Deletion waits for the event loop, but clearing the pointer below makes PopupVisible
        // false at once.
        popup_->deleteLater();
    }
    popup_ = nullptr;
}

LeaveWatcher::LeaveWatcher(QWidget *widget, int intervalMs) : widget_(widget)
{
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
}

void LeaveWatcher::Start()
{
    if (!timer_.isActive()) timer_.start();
}

void LeaveWatcher::Check()
{
    const QPoint local = widget_->mapFromGlobal(CursorPos());
    // A custom test replaces the rectangle entirely and receives widget coordinates.
    const bool in = inside ? inside(local) : widget_->rect().contains(local);
    if (in) return;
    timer_.stop();
    if (onLeave) onLeave();
}

}  // namespace kit
