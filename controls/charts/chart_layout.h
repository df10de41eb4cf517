#pragma once
// Where the progress charts put their cells and bars, and which one a point is over: plain
// arithmetic, without Qt, so it is tested without a display.
#include <string>

namespace kit::charts {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const Box &) const = default;
};

// An axis top of 1, 2 or 5 times a power of ten, at least maxValue (and at least 1), with a
// step that divides it into four or five whole parts where it can.
struct AxisScale {
    int top = 1;
    int step = 1;
};
AxisScale NiceScale(int maxValue);
// A scale value short enough for the column left of a plot: 50000 as 50k, 2000000 as 2M.
std::string AxisText(int value);

// The calendar heat map: days from a Monday, one column per week, one row per weekday; each
// cell is `cell` pixels apart with a gap of one pixel.
Box HeatCell(const Box &area, int cell, int index);
// The day index under a point, or -1 (outside, in a gap, or beyond count days).
int HeatHit(const Box &area, int cell, int count, int px, int py);
// How dark a day is: 0 for no answers, else 1..4 by its share of the busiest day.
int HeatLevel(int count, int max);

// Bars: n equal slots across the plot, each bar with a gap of a quarter slot (at least one pixel
// when the slot has room); a value grows from the bottom, scaled to top.
Box BarRect(const Box &plot, int n, int index, int value, int top);
int ValueY(const Box &plot, int value, int top);
// The slot under a point inside the plot's height, or -1.
int SlotHit(const Box &plot, int n, int px, int py);
// The centre of slot index.
int SlotCentre(const Box &plot, int n, int index);

}  // namespace kit::charts
