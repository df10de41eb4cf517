#include "startup.h"

#include <algorithm>

Point StartPosition(bool firstStart, int savedLeft, int savedTop, const Rect &work, int width, int height)
{
    constexpr int Minimised = -32000;
    if (!firstStart && savedLeft != Minimised && savedTop != Minimised) {
        // A corner saved on a screen that is gone would leave the window where nobody sees it.
        return {std::max(work.left, std::min(savedLeft, work.right - width)),
                std::max(work.top, std::min(savedTop, work.bottom - height))};
    }
    return {(work.right - width) / 2, (work.bottom - height) / 2};
}
