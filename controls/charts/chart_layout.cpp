/*
 * Turns chart values and indexes into pixel boxes, and pointer positions back into indexes.
 * HeatCell and HeatHit share a numbering that runs down seven rows and then on to the next column,
 * while BarRect, SlotHit and SlotCentre share a division of the plot into n slots. The functions
 * keep no state and work in integers.
 */
#include "chart_layout.h"

#include <algorithm>

namespace kit::charts {

AxisScale NiceScale(int maxValue)
{
    const int want = std::max(maxValue, 1);
    // Tries 1, 2, 5, 10, 20, 50 and so on, so the first to reach the value is the smallest: 37
    // gives a top of 50 and, in five parts, a step of 10.
    for (long long power = 1;; power *= 10) {
        for (const int m : {1, 2, 5}) {
            if (m * power < want) continue;
            AxisScale s;
            s.top = static_cast<int>(m * power);
            // Steps of 2 or 1 (tops of 1 and 5), or 5 (tops of 2), times a power of ten.
            s.step = s.top;
            // A top of 2 does not divide by four and takes two steps of 1; a top of 1 divides by
            // neither and keeps itself as the step.
            for (const int parts : {m == 2 ? 4 : 5, 2}) {
                if (s.top % parts == 0) {
                    s.step = s.top / parts;
                    break;
                }
            }
            return s;
        }
    }
}

std::string AxisText(int value)
{
    // 1500000 becomes 1.5M and 12000 becomes 12k, while 10500 is written in full because "10k"
    // would lose digits.
    if (value >= 1000000 && value % 100000 == 0)
        return std::to_string(value / 1000000) +
               (value % 1000000 == 0 ? "" : "." + std::to_string(value / 100000 % 10)) + "M";
    if (value >= 10000 && value % 1000 == 0) return std::to_string(value / 1000) + "k";
    return std::to_string(value);
}

Box HeatCell(const Box &area, int cell, int index)
{
    return {area.x + (index / 7) * cell, area.y + (index % 7) * cell, cell - 1, cell - 1};
}

int HeatHit(const Box &area, int cell, int count, int px, int py)
{
    if (!area.Contains(px, py) || cell <= 1) return -1;
    const int column = (px - area.x) / cell;
    const int row = (py - area.y) / cell;
    // The last pixel of each cell's pitch is the gap: offset 11 for a cell of 12.
    if (row >= 7 || (px - area.x) % cell == cell - 1 || (py - area.y) % cell == cell - 1) return -1;
    const int index = column * 7 + row;
    return index < count ? index : -1;
}

int HeatLevel(int count, int max)
{
    if (count <= 0 || max <= 0) return 0;
    // Rounds up, so even one answer shows: with a maximum of 100, counts 1 to 25 give level 1 and
    // 26 gives level 2.
    return std::clamp((count * 4 + max - 1) / max, 1, 4);
}

int ValueY(const Box &plot, int value, int top)
{
    const int v = std::clamp(value, 0, std::max(top, 1));
    return plot.y + plot.h - static_cast<int>(static_cast<long long>(v) * plot.h / std::max(top, 1));
}

Box BarRect(const Box &plot, int n, int index, int value, int top)
{
    if (n <= 0) return {};
    // Both edges use one formula, so neighbouring slots meet without a hole: 100 pixels in 3 slots
    // give widths of 33, 33 and 34.
    const int left = plot.x + index * plot.w / n;
    const int right = plot.x + (index + 1) * plot.w / n;
    const int slot = right - left;
    const int gap = slot >= 3 ? std::max(1, slot / 4) : 0;
    const int y = ValueY(plot, value, top);
    return {left + gap / 2, y, std::max(slot - gap, 1), plot.y + plot.h - y};
}

int SlotHit(const Box &plot, int n, int px, int py)
{
    if (n <= 0 || !plot.Contains(px, py)) return -1;
    return std::min(static_cast<int>(static_cast<long long>(px - plot.x) * n / plot.w), n - 1);
}

int SlotCentre(const Box &plot, int n, int index)
{
    if (n <= 0) return plot.x;
    return plot.x + (2 * index + 1) * plot.w / (2 * n);
}

}  // namespace kit::charts
