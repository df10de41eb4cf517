/*
 * Turns grip reports into window widths; during a drag the caller's width keeps its starting
 * value, to which dx is added, until release.
 */
#include "manage_window.h"

namespace manage {

bool ManageWindow::FollowGrip(const GripWidth &rule, int &width, int dx, int phase)
{
    if (phase == 0) {
        if (!rule.Accepts(width, dx)) return false;
        SetWindowWidth(width + dx);
        return true;
    }
    width = rule.Released(width, dx, phase);
    SetWindowWidth(width);
    LayOutWidth();
    return true;
}

}  // namespace manage
