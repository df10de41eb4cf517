#include "popup_windows.h"

#include "kit_env.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

// The popup opened last that is still shown, else the main window.
QWidget *ActivePopup()
{
    for (auto it = OpenPopups().rbegin(); it != OpenPopups().rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    return MainWindow();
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
        // A window without a parent (a message box) belongs to the window the learner works in.
        QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : ActivePopup();
        OpenPopups().emplace_back(w);
        // Shown but not yet mapped: the window manager reads the owner when the window appears.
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
    QWidget *main = MainWindow();
    if (!main) return;
    if (main->isMinimized()) main->showNormal();
    main->show();
    main->raise();
    for (const QPointer<QWidget> &popup : OpenPopups())
        if (popup && popup->isVisible()) popup->raise();
    ActivePopup()->activateWindow();
}

bool AnyPopupOpen()
{
    return ActivePopup() != MainWindow();
}

}  // namespace kit
