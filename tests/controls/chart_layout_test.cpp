// Where the progress charts put cells and bars, and what a point is over.
#include "chart_layout.h"

#include <gtest/gtest.h>

using namespace kit::charts;

namespace {

TEST(ChartLayout, NiceScaleTopsAndSteps)
{
    struct Case {
        // Each top is 1, 2 or 5 times a power of ten, the first that is not below the maximum: 7
        // gives 10, 11 gives 20. The step splits it into four or five parts, except for a top of
        // 1. A maximum of 0 still gets a top of 1.
        int max, top, step;
    } cases[] = {{0, 1, 1},      {1, 1, 1},          {3, 5, 1},
                 {7, 10, 2},     {10, 10, 2},        {11, 20, 5},
                 {180, 200, 50}, {4999, 5000, 1000}, {123456, 200000, 50000}};
    for (const Case &c : cases) {
        const AxisScale s = NiceScale(c.max);
        EXPECT_EQ(s.top, c.top) << c.max;
        EXPECT_EQ(s.step, c.step) << c.max;
    }
}

TEST(ChartLayout, ScaleValuesFitTheirColumn)
{
    struct Case {
        int value;
        // Whole thousands are shortened from 10000 on, so 5000 stays and 12500 is written out;
        // millions may keep one decimal.
        const char *text;
    } cases[] = {{0, "0"},       {75, "75"},       {5000, "5000"},   {7500, "7500"},  {10000, "10k"},
                 {25000, "25k"}, {12500, "12500"}, {200000, "200k"}, {1000000, "1M"}, {1500000, "1.5M"}};
    for (const Case &c : cases) EXPECT_EQ(AxisText(c.value), c.text) << c.value;
}

TEST(ChartLayout, HeatCellsAndHits)
{
    const Box area {10, 20, 53 * 12, 7 * 12};
    EXPECT_EQ(HeatCell(area, 12, 0), (Box {10, 20, 11, 11}));
    // 9 / 7 = 1 column and 9 % 7 = 2 rows: x = 10 + 12, y = 20 + 24. The cell is 11 wide, which
    // leaves a one-pixel gap in each 12.
    EXPECT_EQ(HeatCell(area, 12, 9), (Box {22, 44, 11, 11}));  // week 1, Wednesday
    EXPECT_EQ(HeatHit(area, 12, 371, 22, 44), 9);
    // 22 + 11 - 1 = 32 and 44 + 11 - 1 = 54 is the cell's last pixel.
    EXPECT_EQ(HeatHit(area, 12, 371, 32, 54), 9);
    EXPECT_EQ(HeatHit(area, 12, 371, 32, 55), -1);  // the gap under it
    EXPECT_EQ(HeatHit(area, 12, 371, 33, 54), -1);  // and beside it
    EXPECT_EQ(HeatHit(area, 12, 9, 22, 44), -1);    // beyond the days shown
    EXPECT_EQ(HeatHit(area, 12, 371, 9, 20), -1);
    // Levels: none, then quarters of the busiest day.
    EXPECT_EQ(HeatLevel(0, 40), 0);
    EXPECT_EQ(HeatLevel(1, 40), 1);
    // A quarter of 40 is 10, which still counts as level 1; 11 starts level 2.
    EXPECT_EQ(HeatLevel(10, 40), 1);
    EXPECT_EQ(HeatLevel(11, 40), 2);
    EXPECT_EQ(HeatLevel(40, 40), 4);
}

TEST(ChartLayout, BarsFillTheirSlotsFromTheBottom)
{
    const Box plot {30, 6, 312, 100};
    // 312 / 52 gives slots of 6 pixels with bars 5 wide. Half the scale is 50 high, so the top is
    // at 6 + 50 = 56.
    EXPECT_EQ(BarRect(plot, 52, 0, 50, 100), (Box {30, 56, 5, 50}));
    EXPECT_EQ(BarRect(plot, 52, 51, 100, 100), (Box {336, 6, 5, 100}));
    EXPECT_EQ(BarRect(plot, 2, 1, 0, 10).h, 0);
    EXPECT_EQ(ValueY(plot, 200, 100), 6);  // clamped to the top
    EXPECT_EQ(SlotHit(plot, 52, 30, 50), 0);
    // x 341 is the gap after the last bar, yet it belongs to slot 51: here the whole slot counts,
    // unlike in HeatHit.
    EXPECT_EQ(SlotHit(plot, 52, 341, 50), 51);
    EXPECT_EQ(SlotHit(plot, 52, 342, 50), -1);
    EXPECT_EQ(SlotHit(plot, 52, 100, 106), -1);
    // Two slots of 156: 30 + 156 + 78 = 264.
    EXPECT_EQ(SlotCentre(plot, 2, 1), 264);
}

}  // namespace
