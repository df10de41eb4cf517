/*
 * Finds the rectangle a popup is placed against, falling back from owner to screen to a fixed
 * size, and centres the window in it.
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kit {

QRect WorkArea(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect OwnerRect(const QWidget *window, const QWidget *owner)
{
    return owner ? owner->frameGeometry() : WorkArea(window);
}

void CentreOver(QWidget *window, const QWidget *owner)
{
    const QRect o = OwnerRect(window, owner);
    // An owner 800 wide at left 100 and a window 300 wide give x = 100 + 500 / 2 = 350.
    window->move(o.left() + (o.width() - window->width()) / 2, o.top() + (o.height() - window->height()) / 2);
}

}  // namespace kit
