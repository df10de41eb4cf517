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
    QRect rect;       // empty for an empty slot
    char16_t lower;   // the character the key types (0 for Shift and empty slots)
    char16_t upper;
    int virtualKey;   // the physical key (Win32 virtual-key code on a US layout), 0 = none
};

const KeySlot &Slot(int index);
// The first key (in index order) whose rectangle holds the point, or -1.
int KeyAt(QPoint point);
// The key a physical key presses, or -1.
int KeyForVirtualKey(int virtualKey);
// The virtual-key code of the key at a position of the keyboard, from the
// platform's key code (X11/xkb keycode = evdev code + 8); 0 when unknown.
int VirtualKeyForKeycode(unsigned keycode);
// Characters of physical keys outside the table that reach the owner as typed: every printable
// one (punctuation, digits, a hyphen or apostrophe of words such as "E-Mail").
bool PassesThrough(QChar c);

}  // namespace kit::keys
