/*
 * Turns a pair of saved option values into a window position, and a position back into the pair.
 * Both directions measure from the parent's frame; when opening without a parent, the screen's
 * work area takes its place.
 */
#include "window_placement.h"

#include "options.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace exercises {

namespace {

Rect ToRect(const QRect &r)
{
    // The right and bottom edges lie one past the last pixel: left 100 and width 50 give 150,
    // where QRect::right() would give 149.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect WorkArea(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Falls back to a fixed area when Qt reports no screen.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void PlaceAtSavedOffset(QWidget *window, const QWidget *parent, int slot)
{
    const QRect parentRect = parent ? parent->frameGeometry() : WorkArea(parent);
    int dx = GetOption(slot);
    int dy = GetOption(slot + 1);
    // The pair 0, 0 counts as not saved. A 460 wide window over a 1000 wide parent then gets dx =
    // 270.
    if (dx == 0 && dy == 0) {
        dx = (parentRect.width() - window->width()) / 2;
        dy = (parentRect.height() - window->height()) / 2;
    }
    const Point at = PlaceWindow(dx, dy, window->width(), window->height(), ToRect(parentRect), ToRect(WorkArea(parent)));
    window->move(at.x, at.y);
}

void SaveOffset(const QWidget *window, const QWidget *parent, int slot)
{
    // Without a parent there is nothing to measure an offset from, so the stored one is kept.
    if (!parent) return;
    SaveWindowOffset(ToRect(parent->frameGeometry()), ToRect(window->frameGeometry()), slot);
}

}  // namespace exercises
