#include "window_placement.h"

#include "options.h"
#include "store_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kit {

namespace {

Rect ToRect(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect WorkArea(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect OwnerRect(const QWidget *window, const QWidget *owner)
{
    return owner ? owner->frameGeometry() : WorkArea(window);
}

}  // namespace

void PlaceAtSavedOffset(QWidget *window, const QWidget *owner, int slot, bool centreWhenUnsaved)
{
    const QRect ownerRect = OwnerRect(window, owner);
    int dx = GetOption(slot);
    int dy = GetOption(slot + 1);
    if (centreWhenUnsaved && dx == 0 && dy == 0) {
        dx = (ownerRect.width() - window->width()) / 2;
        dy = (ownerRect.height() - window->height()) / 2;
    }
    const Point at = PlaceWindow(dx, dy, window->width(), window->height(), ToRect(ownerRect),
                                 ToRect(WorkArea(owner ? owner : window)));
    window->move(at.x, at.y);
}

void SaveOffset(const QWidget *window, const QWidget *owner, int slot)
{
    // A position that cannot be saved is told once and never stops the window.
    StoreReport(SaveWindowOffset(ToRect(OwnerRect(window, owner)), ToRect(window->frameGeometry()), slot));
}

void CentreOver(QWidget *window, const QWidget *owner)
{
    const QRect o = OwnerRect(window, owner);
    window->move(o.left() + (o.width() - window->width()) / 2, o.top() + (o.height() - window->height()) / 2);
}

}  // namespace kit
