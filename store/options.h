#pragma once
// The general options: 86 int32 slots in options/vkbo.opt, held in memory and written through.
#include <cstdint>

#include "write_result.h"

struct Store;

constexpr int OptionSlotCount = 86;

// Reads the options file into memory; false when it cannot be read.
bool LoadOptions(Store &store);
// Slot -1 gives -1 (callers use -1 for "no slot"); other slots outside the table give 0.
std::int32_t GetOption(Store &store, int slot);
// Stores the value and rewrites the whole file.
WriteResult SetOption(Store &store, int slot, std::int32_t value);
// Rewrites the whole file from memory, creating it.
WriteResult SaveOptions(Store &store);
// Every slot to its default, then writes the file.
WriteResult ResetOptions(Store &store);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point &) const = default;
};

// Where a secondary window of width x height goes: at its saved offset from the parent's
// top-left corner, moved back inside the work area when it would leave it.
Point PlaceWindow(int offsetX, int offsetY, int width, int height, const Rect &parent, const Rect &workArea);
// Stores window.left - parent.left in slot and window.top - parent.top in slot + 1.
WriteResult SaveWindowOffset(Store &store, const Rect &parent, const Rect &window, int slot);
