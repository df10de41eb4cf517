#include "options.h"

#include "binary_io.h"
#include "data_root.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

std::array<std::int32_t, OptionSlotCount> slots {};

constexpr std::array<std::int32_t, OptionSlotCount> Defaults()
{
    std::array<std::int32_t, OptionSlotCount> d {};
    d[25] = -255;
    d[27] = 1;
    d[36] = 1;
    d[37] = 85;
    d[38] = 1;
    d[44] = 1;
    d[45] = 1;
    d[46] = 1;
    d[47] = 1;
    d[48] = 1;
    d[53] = 1;
    d[73] = 10;
    d[75] = 10;
    d[79] = 1;
    d[81] = 1;
    d[82] = -255;
    return d;
}

// What each slot may hold; a value outside is brought to the nearest bound when the file is read,
// so a garbled file cannot put a window off every screen or stall the start.
struct Range {
    std::int32_t low, high;
    bool zeroAllowed = false;  // 0 stands for a default below low (a window width)
};

// Coordinates and offsets no screen arrangement reaches; the main window's -32000 marks "minimised".
constexpr std::int32_t ScreenSpan = 16384;
constexpr std::int32_t MaxWindowWidth = 3840;
// A full fade of 255 steps then takes under three seconds.
constexpr std::int32_t MaxFadeDelay = 10;
constexpr std::int32_t MaxWindowSize = 1000000;

constexpr std::array<Range, OptionSlotCount> Ranges()
{
    constexpr std::int32_t any = std::numeric_limits<std::int32_t>::max();
    std::array<Range, OptionSlotCount> r {};
    r.fill({-any - 1, any});  // slots nothing reads
    for (const int offset : {2, 4, 8, 10, 12, 14, 16, 18, 20, 22, 25, 44, 54, 58, 65, 71, 76, 82})
        r[offset] = r[offset + 1] = {-ScreenSpan, ScreenSpan};
    r[0] = r[1] = {-32000, ScreenSpan};
    for (const int flag : {27, 28, 29, 30, 31, 32, 33, 43, 51, 52, 53, 56, 57, 60, 61, 63, 64, 79, 80, 84})
        r[flag] = {0, 1};
    r[24] = {0, 255};
    r[39] = {320, MaxWindowWidth, true};
    r[41] = {382, MaxWindowWidth, true};
    r[42] = {380, MaxWindowWidth, true};
    r[49] = {-1, any};
    r[50] = {0, 2};
    r[62] = r[73] = r[75] = {0, MaxWindowSize};
    r[78] = {0, 2};
    r[81] = {0, 4};
    r[85] = {0, MaxFadeDelay};
    return r;
}

std::int32_t Bounded(int slot, std::int32_t value)
{
    static constexpr auto ranges = Ranges();
    const Range &r = ranges[static_cast<std::size_t>(slot)];
    if (value == 0 && r.zeroAllowed) return 0;
    return std::clamp(value, r.low, r.high);
}

}  // namespace

bool LoadOptions()
{
    const auto bytes = binio::ReadFile(OptionsPath());
    if (!bytes) return false;
    // A short file holds only the slots it really contains; the rest read as 0.
    slots.fill(0);
    for (int i = 0; i < OptionSlotCount && static_cast<std::size_t>(4 * i + 4) <= bytes->size(); ++i)
        slots[i] = Bounded(i, binio::GetInt32(*bytes, static_cast<std::size_t>(4 * i)));
    return true;
}

std::int32_t GetOption(int slot)
{
    if (slot == -1) return -1;
    return slot >= 0 && slot < OptionSlotCount ? slots[slot] : 0;
}

WriteResult SetOption(int slot, std::int32_t value)
{
    if (slot < 0 || slot >= OptionSlotCount) return {};
    // The value holds for this run also when the file cannot be written.
    slots[slot] = value;
    return SaveOptions();
}

WriteResult SaveOptions()
{
    std::array<std::uint8_t, 4 * OptionSlotCount> bytes {};
    for (int i = 0; i < OptionSlotCount; ++i) binio::PutInt32(bytes, static_cast<std::size_t>(4 * i), slots[i]);
    return binio::WriteFileAtomic(OptionsPath(), bytes);
}

WriteResult ResetOptions()
{
    slots = Defaults();
    return SaveOptions();
}

Point PlaceWindow(int offsetX, int offsetY, int width, int height, const Rect &parent, const Rect &work)
{
    Point p {parent.left + offsetX, parent.top + offsetY};
    if (p.x < work.left) p.x = 4;
    if (p.y < work.top) p.y = 4;
    if (p.x + width > work.right) p.x = work.right - width - 4;
    if (p.y + height > work.bottom) p.y = work.bottom - height - 4;
    return p;
}

WriteResult SaveWindowOffset(const Rect &parent, const Rect &window, int slot)
{
    // Both slots go to the file in one write.
    if (slot < 0 || slot + 1 >= OptionSlotCount) return {};
    slots[static_cast<std::size_t>(slot)] = window.left - parent.left;
    return SetOption(slot + 1, window.top - parent.top);
}
