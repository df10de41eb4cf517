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
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void PlaceAtSavedOffset(QWidget *window, const QWidget *owner, int slot, bool centreWhenUnsaved)
{
    const QRect ownerRect = kit::OwnerRect(window, owner);
    int dx = GetOption(CurrentStore(), slot);
    int dy = GetOption(CurrentStore(), slot + 1);
    if (centreWhenUnsaved && dx == 0 && dy == 0) {
        dx = (ownerRect.width() - window->width()) / 2;
        dy = (ownerRect.height() - window->height()) / 2;
    }
    const Point at = PlaceWindow(dx, dy, window->width(), window->height(), ToRect(ownerRect),
                                 ToRect(kit::WorkArea(owner ? owner : window)));
    window->move(at.x, at.y);
}

void SaveOffset(const QWidget *window, const QWidget *owner, int slot)
{
    // A position that cannot be saved is told once and never stops the window.
    StoreReport(CurrentStore(), SaveWindowOffset(CurrentStore(), ToRect(kit::OwnerRect(window, owner)),
                                                 ToRect(window->frameGeometry()), slot));
}

}  // namespace

kit::Placement SavedOffset(const QWidget *owner, int slot, bool centreWhenUnsaved)
{
    return {[=](QWidget *window) { PlaceAtSavedOffset(window, owner, slot, centreWhenUnsaved); },
            [=](const QWidget *window) { SaveOffset(window, owner, slot); }};
}

}  // namespace views
