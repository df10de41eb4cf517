#pragma once
// Where the exercises' windows open and how they remember it: an offset from a parent window,
// kept in two general-option slots.
class QWidget;

namespace exercises {

// Moves window to its saved offset from parent (centred on the parent when no offset was saved,
// both slots 0), kept inside the screen's work area.
void PlaceAtSavedOffset(QWidget *window, const QWidget *parent, int slot);
// Stores the window's offset from parent in slot and slot + 1.
void SaveOffset(const QWidget *window, const QWidget *parent, int slot);

}  // namespace exercises
