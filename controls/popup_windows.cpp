#include "popup_windows.h"

#include "kit_env.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace kit {
namespace {

// Open popups, oldest first.
std::vector<QPointer<QWidget>> &OpenPopups()
{
    static std::vector<QPointer<QWidget>> popups;
    return popups;
}

void Forget(QWidget *window)
{
    auto &popups = OpenPopups();
    std::erase_if(popups, [window](const QPointer<QWidget> &p) { return !p || p == window; });
}

// Windows and dialogues; menus, drop-down lists and explanation popups come and go by themselves.
bool IsPopup(QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && w != MainWindow();
}

class PopupWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        auto *w = qobject_cast<QWidget *>(object);
        if (!w || !IsPopup(w)) return false;
        Forget(w);
        if (event->type() == QEvent::Hide) return false;
        OpenPopups().emplace_back(w);
        // Shown but not yet mapped: the window manager reads the owner when the window appears.
        QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : MainWindow();
        if (owner && owner != w && w->windowHandle() && !w->windowHandle()->transientParent()) {
            if (!owner->windowHandle()) owner->winId();
            w->windowHandle()->setTransientParent(owner->windowHandle());
        }
        return false;
    }
};

}  // namespace

void TrackPopupWindows()
{
    static QPointer<PopupWatcher> watcher;
    if (watcher || !qApp) return;
    watcher = new PopupWatcher(qApp);
    qApp->installEventFilter(watcher);
}

void BringProgramToFront()
{
    QWidget *top = MainWindow();
    if (!top) return;
    if (top->isMinimized()) top->showNormal();
    top->show();
    top->raise();
    for (const QPointer<QWidget> &popup : OpenPopups()) {
        if (!popup || !popup->isVisible()) continue;
        popup->raise();
        top = popup;
    }
    top->activateWindow();
}

bool AnyPopupOpen()
{
    return std::any_of(OpenPopups().begin(), OpenPopups().end(), [](const QPointer<QWidget> &p) { return p && p->isVisible(); });
}

}  // namespace kit
