#pragma once
// What every management window shares: the kit's popup frame, closed by Escape too, with the
// instructions panel's background topic under the mouse, and a width that may follow a grip.
#include "grip_width.h"
#include "popup_window.h"

namespace manage {

using kit::ShowInFront;
using kit::TabStop;

class ManageWindow : public kit::PopupWindow {
protected:
    ManageWindow(QWidget *owner, const QString &className, const QString &title, int w, int h)
        : PopupWindow(owner, className, title, w, h, EscapeCloses | TracksMouse)
    {}

    // Follows the resize grip's report (see kit::ResizeGrip) for a window of width `width`:
    // widens while dragging when the rule accepts it, and at release settles and lays out.
    bool FollowGrip(const GripWidth &rule, int &width, int dx, int phase);
};

}  // namespace manage
