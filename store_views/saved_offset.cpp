/*
 * Turns two option slots into a pair of callbacks for a popup: one moves the window to its stored
 * offset, the other stores the offset again. Both measure from the same owner rectangle, so saving
 * and placing agree.
 */
#include "saved_offset.h"

#include "options.h"
#include "store.h"
#include "store_host.h"
#include "window_placement.h"

#include <QRect>
#include <QWidget>

namespace views {

namespace {

Rect ToRect(const QRect &r)
{
    // QRect::right() is left + width - 1; these edges lie one past the last pixel, so left 100 and
    // width 300 give 400.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void PlaceAtSavedOffset(Store &store, QWidget *window, const QWidget *owner, int slot, bool centreWhenUnsaved)
{
    const QRect ownerRect = kit::OwnerRect(window, owner);
    int dx = GetOption(store, slot);
    int dy = GetOption(store, slot + 1);
    // With an 800x600 owner and a 300x200 window this gives 250 and 200.
    if (centreWhenUnsaved && dx == 0 && dy == 0) {
        dx = (ownerRect.width() - window->width()) / 2;
        dy = (ownerRect.height() - window->height()) / 2;
    }
    const Point at = PlaceWindow(dx, dy, window->width(), window->height(), ToRect(ownerRect),
                                 ToRect(kit::WorkArea(owner ? owner : window)));
    window->move(at.x, at.y);
}

void SaveOffset(Store &store, const QWidget *window, const QWidget *owner, int slot)
{
    // A position that cannot be saved is told once and never stops the window.
    StoreReport(store,
                SaveWindowOffset(store, ToRect(kit::OwnerRect(window, owner)), ToRect(window->frameGeometry()), slot));
}

}  // namespace

kit::Placement SavedOffset(Store &store, const QWidget *owner, int slot, bool centreWhenUnsaved)
{
    // The callbacks keep a reference and a raw pointer: store and owner must outlive the
    // placement.
    return {[&store, owner, slot, centreWhenUnsaved](QWidget *window) {
                PlaceAtSavedOffset(store, window, owner, slot, centreWhenUnsaved);
            },
            [&store, owner, slot](const QWidget *window) { SaveOffset(store, window, owner, slot); }};
}

}  // namespace views
