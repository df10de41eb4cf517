#include "startup.h"

Point StartPosition(bool firstStart, int savedLeft, int savedTop, const Rect &work, int width, int height)
{
    constexpr int Minimised = -32000;
    if (!firstStart && savedLeft != Minimised && savedTop != Minimised) return {savedLeft, savedTop};
    return {(work.right - width) / 2, (work.bottom - height) / 2};
}
