/*
 * Drops input for a chosen top-level window by filtering events for the whole application. The
 * guard object is a named child of that window, so its presence is also the record that
 * IgnoresInput looks up.
 */
#include "input_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kit {
namespace {

const char *const kGuardName = "kitInputGuard";

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

// Lives as a child of the guarded window, so it leaves the application's filters with it.
class InputGuard : public QObject {
public:
    explicit InputGuard(QWidget *window) : QObject(window), window_(window)
    {
        setObjectName(QString::fromLatin1(kGuardName));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Other objects pass through, and the type check makes the cast below valid.
        if (!IsInput(event->type()) || !watched->isWidgetType()) return false;
        // Returning true swallows the event; window() also matches children of the guarded window.
        return static_cast<QWidget *>(watched)->window() == window_;
    }

private:
    QWidget *window_;
};

}  // namespace

void IgnoreInputFrom(QWidget *window)
{
    if (!window || !qApp || IgnoresInput(window)) return;
    // The top-level window is passed because eventFilter compares against window().
    new InputGuard(window->window());
}

bool IgnoresInput(const QWidget *widget)
{
    return widget &&
           widget->window()->findChild<QObject *>(QString::fromLatin1(kGuardName), Qt::FindDirectChildrenOnly);
}

}  // namespace kit
