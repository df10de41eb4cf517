#pragma once
// A popup window's place remembered as an offset from its owner in two general-option slots, the
// window kept inside the screen's work area.
class QWidget;

namespace views {

// Moves window (already sized) to the offset saved in slot and slot + 1 from owner (the work area
// without one). With centreWhenUnsaved, a window whose slots both hold 0 opens centred on owner.
void PlaceAtSavedOffset(QWidget *window, const QWidget *owner, int slot, bool centreWhenUnsaved = false);
// Stores the window's offset from owner in slot and slot + 1.
void SaveOffset(const QWidget *window, const QWidget *owner, int slot);

}  // namespace views
