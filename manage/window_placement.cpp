/*
 * Converts Qt geometry to edge-based Rects, from which windows are placed. Placing and saving both
 * measure from the owner's frame, so a saved offset can be applied again.
 */
#include "window_placement.h"

#include "options.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace manage {
namespace {

// Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 50 give
// 150, not 149.
Rect ToRect(const QRect &r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

Rect OwnerRect(const QWidget *owner)
{
    return owner ? ToRect(owner->frameGeometry()) : Rect {};
}

Rect WorkArea(const QWidget *owner)
{
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? ToRect(screen->availableGeometry()) : Rect {0, 0, 1024, 768};
}

}  // namespace

void PlaceAtSavedOffset(QWidget *window, int slotX, QWidget *owner)
{
    const Point at = PlaceWindow(GetOption(slotX), GetOption(slotX + 1), window->width(), window->height(),
                                 OwnerRect(owner), WorkArea(owner));
    window->move(at.x, at.y);
}

void SaveOffset(const QWidget *window, int slotX, const QWidget *owner)
{
    SaveWindowOffset(OwnerRect(owner), ToRect(window->frameGeometry()), slotX);
}

void CentreOver(QWidget *window, const QWidget *owner)
{
    // With an owner at left 100 and 800 wide, a window 520 wide goes to 100 + 140 = 240.
    const Rect o = owner ? OwnerRect(owner) : WorkArea(window);
    window->move(o.left + (o.Width() - window->width()) / 2, o.top + (o.Height() - window->height()) / 2);
}

}  // namespace manage
