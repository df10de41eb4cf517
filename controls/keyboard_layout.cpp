#include "keyboard_layout.h"

#include <array>
#include <string_view>

namespace kit::keys {

namespace {

struct Letter {
    char16_t lower, upper;
    int vk;
};

// Indexes 0 to 32: the three letter rows and the punctuation of the bottom row. The punctuation
// keys' shifted layer carries the marks German words hold beyond the letters (geht's, E-Mail,
// Café), so every stored word can be typed on the keys alone.
constexpr Letter kLetters[33] = {
    {u'q', u'Q', 0x51}, {u'w', u'W', 0x57}, {u'e', u'E', 0x45}, {u'r', u'R', 0x52}, {u't', u'T', 0x54},
    {u'z', u'Z', 0x59}, {u'u', u'U', 0x55}, {u'i', u'I', 0x49}, {u'o', u'O', 0x4F}, {u'p', u'P', 0x50},
    {u'ü', u'Ü', 0xDB}, {u'a', u'A', 0x41}, {u's', u'S', 0x53}, {u'd', u'D', 0x44}, {u'f', u'F', 0x46},
    {u'g', u'G', 0x47}, {u'h', u'H', 0x48}, {u'j', u'J', 0x4A}, {u'k', u'K', 0x4B}, {u'l', u'L', 0x4C},
    {u'ö', u'Ö', 0xBA}, {u'ä', u'Ä', 0xDE}, {u'y', u'Y', 0x5A}, {u'x', u'X', 0x58}, {u'c', u'C', 0x43},
    {u'v', u'V', 0x56}, {u'b', u'B', 0x42}, {u'n', u'N', 0x4E}, {u'm', u'M', 0x4D}, {u'!', u'\'', 0},
    {u'.', u',', 0},    {u'?', u'-', 0},    {u'ß', u'é', 0xBF}};

std::array<KeySlot, kKeyCount> BuildSlots()
{
    std::array<KeySlot, kKeyCount> table {};
    for (int i = 0; i < kKeyCount; ++i) {
        const int row = i / 11, column = i % 11;
        const int left = 1 + 36 * column, top = 1 + 35 * row;
        table[i].rect = QRect(left, top, 35, 34);
        if (i < 33) table[i] = {table[i].rect, kLetters[i].lower, kLetters[i].upper, kLetters[i].vk};
    }
    const int top = 1 + 35 * 3;
    table[kShift] = {QRect(1, top, 72, 34), 0, 0, 0};
    table[kSpace] = {QRect(109, top, 179, 34), u' ', u' ', 0x20};
    table[kBackspace] = {QRect(289, top, 35, 34), 0x08, 0x08, 0x08};
    table[kEnter] = {QRect(325, top, 71, 34), 0x0D, 0x0D, 0x0D};
    for (int empty : {34, 35, 37, 38, 39, 40, 43}) table[empty] = {QRect(), 0, 0, 0};
    return table;
}

const std::array<KeySlot, kKeyCount> &Slots()
{
    static const auto table = BuildSlots();
    return table;
}

}  // namespace

const KeySlot &Slot(int index)
{
    return Slots().at(static_cast<std::size_t>(index));
}

int KeyAt(QPoint point)
{
    for (int i = 0; i < kKeyCount; ++i)
        if (!Slot(i).rect.isNull() && Slot(i).rect.contains(point)) return i;
    return -1;
}

int KeyForVirtualKey(int virtualKey)
{
    if (virtualKey == 0) return -1;
    for (int i = 0; i < kKeyCount; ++i)
        if (i != kShift && Slot(i).virtualKey == virtualKey) return i;
    return -1;
}

int VirtualKeyForKeycode(unsigned keycode)
{
    // Positions on a US keyboard: the top, home and bottom letter rows.
    static const struct {
        unsigned first;
        const char *vks;
    } rows[] = {{24, "QWERTYUIOP\xDB"}, {38, "ASDFGHJKL\xBA\xDE"}, {52, "ZXCVBNM\xBC\xBE\xBF"}};
    for (const auto &row : rows) {
        const std::string_view vks(row.vks);
        if (keycode >= row.first && keycode < row.first + vks.size())
            return static_cast<unsigned char>(vks[keycode - row.first]);
    }
    switch (keycode) {
    case 51: return kHashKey;  // US backslash, German "#"
    case 65: return 0x20;      // space bar
    case 22: return 0x08;      // Backspace
    case 36:
    case 104: return 0x0D;  // Enter and keypad Enter
    default: return 0;
    }
}

namespace {

bool IsTableLetter(QChar c)
{
    if (!c.isLetter()) return false;
    for (int i = 0; i < kShift; ++i)
        if (Slot(i).virtualKey != 0 && Slot(i).lower == c.toLower().unicode()) return true;
    return false;
}

// What a US layout types on the table's umlaut and ß places: those keys stay the German letters.
bool IsUsMarkAt(int virtualKey, QChar c)
{
    static const struct {
        int vk;
        const char16_t *marks;
    } places[] = {{0xDB, u"[{"}, {0xBA, u";:"}, {0xDE, u"'\""}, {0xBF, u"/?"}};
    for (const auto &place : places)
        if (place.vk == virtualKey)
            return std::u16string_view(place.marks).find(c.unicode()) != std::u16string_view::npos;
    return false;
}

}  // namespace

PhysicalPress PressForPhysicalKey(int virtualKey, QChar produced)
{
    const int key = KeyForVirtualKey(virtualKey);
    if (key > kShift) return {key, 0};  // space, Backspace, Enter
    if (key >= 0 && (produced.isNull() || IsTableLetter(produced) || IsUsMarkAt(virtualKey, produced))) return {key, 0};
    // The key of a German keyboard's "#" and apostrophe, on a US layout.
    if (virtualKey == kHashKey && (produced == u'\\' || produced == u'|')) return {-1, produced == u'|' ? u'\'' : u'#'};
    if (!produced.isNull() && produced.isPrint()) return {-1, produced.unicode()};
    return {};
}

}  // namespace kit::keys
