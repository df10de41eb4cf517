#include "options.h"

#include "binary_io.h"
#include "data_root.h"

#include <array>

namespace {

std::array<std::int32_t, OptionSlotCount> slots {};

constexpr std::array<std::int32_t, OptionSlotCount> Defaults()
{
    std::array<std::int32_t, OptionSlotCount> d {};
    d[25] = -255;
    d[27] = 1;
    d[36] = 1; d[37] = 85; d[38] = 1;
    d[44] = 1; d[45] = 1;
    d[46] = 1; d[47] = 1; d[48] = 1;
    d[53] = 1;
    d[73] = 10;
    d[75] = 10;
    d[79] = 1; d[81] = 1;
    d[82] = -255;
    return d;
}

}  // namespace

bool LoadOptions()
{
    const auto bytes = binio::ReadFile(OptionsPath());
    if (!bytes) return false;
    // A short file holds only the slots it really contains; the rest read as 0.
    slots.fill(0);
    for (int i = 0; i < OptionSlotCount && static_cast<std::size_t>(4 * i + 4) <= bytes->size(); ++i)
        slots[i] = binio::GetInt32(*bytes, static_cast<std::size_t>(4 * i));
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
