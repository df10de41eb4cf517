#pragma once
#include <QChar>
#include <QPoint>
#include <QRect>

// The German on-screen keyboard's 44 key slots, free of any window.
namespace kit::keys {

constexpr int kKeyCount = 44;
constexpr int kShift = 33;
constexpr int kSpace = 36;
constexpr int kBackspace = 41;
constexpr int kEnter = 42;

struct KeySlot {
    QRect rect;      // empty for an empty slot
    char16_t lower;  // the character the key types (0 for Shift and empty slots)
    char16_t upper;
    int virtualKey;  // the physical key (Win32 virtual-key code on a US layout), 0 = none
};

const KeySlot &Slot(int index);
// The first key (in index order) whose rectangle holds the point, or -1.
int KeyAt(QPoint point);
// The key a physical key presses, or -1.
int KeyForVirtualKey(int virtualKey);
// The virtual-key code of the key at a position of the keyboard, from the
// platform's key code (X11/xkb keycode = evdev code + 8); 0 when unknown.
int VirtualKeyForKeycode(unsigned keycode);
// The virtual key of the key left of Enter (backslash on a US layout, "#" on a German one).
constexpr int kHashKey = 0xDC;

// What a physical key types: a key of the table (key >= 0; its case follows Shift and Caps Lock)
// or a character as the layout produced it (ch, 0 = nothing). Keys on the table's letter places
// type by position (QWERTZ on a US layout too) while the layout gives them a letter of the table
// or the US marks of the umlaut places; any other printable character passes through, so that a
// German layout's hyphen, a composed é and the digits type themselves. On a US layout the key
// left of Enter types the German "#" and, shifted, the apostrophe.
struct PhysicalPress {
    int key = -1;
    char16_t ch = 0;
};
PhysicalPress PressForPhysicalKey(int virtualKey, QChar produced);

}  // namespace kit::keys
