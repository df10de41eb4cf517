#pragma once
// The width a window's resize grip allows: anything wider than the narrowest, which a refused
// drag snaps back to.
namespace manage {

struct GripWidth {
    int narrowest;

    bool Accepts(int width, int dx) const { return width + dx > narrowest; }
    // phase 1: released after a drag; 2: released after a refused drag.
    int Released(int width, int dx, int phase) const
    {
        if (phase == 2) return narrowest;
        return Accepts(width, dx) ? width + dx : width;
    }
};

}  // namespace manage
