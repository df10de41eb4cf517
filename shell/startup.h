#pragma once
// Where the main window goes at start: the saved corner, or centred in the work area at the first
// start and after a position saved while minimised. The window is kept inside the work area.
#include "options.h"

Point StartPosition(bool firstStart, int savedLeft, int savedTop, const Rect &workArea, int width, int height);
