#pragma once
#include <QPointer>
#include <QWidget>

namespace kit {

// Tab and Shift+Tab targets of a control; nothing happens when unset.
struct TabLinks {
    QPointer<QWidget> next;
    QPointer<QWidget> previous;
    void Set(QWidget *n, QWidget *p)
    {
        next = n;
        previous = p;
    }
    // A disabled control that gains the focus hands it on; returns whether it did.
    bool HandOnIfDisabled(bool enabled) const
    {
        if (enabled) return false;
        if (next) next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Moves the focus; returns true, as the key is used either way.
    bool Move(bool forward) const
    {
        QWidget *target = forward ? next.data() : previous.data();
        if (target) target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

}  // namespace kit
