#pragma once
// Where a management window opens: at the offset from its owner saved in two option slots when it
// last closed, kept inside the work area.
class QWidget;

namespace manage {

// Moves window (already sized) to the offset in slotX and slotX + 1 from owner.
void PlaceAtSavedOffset(QWidget *window, int slotX, QWidget *owner);
// Stores the window's offset from owner in slotX and slotX + 1.
void SaveOffset(const QWidget *window, int slotX, const QWidget *owner);
// Centres window over owner (or the screen without one).
void CentreOver(QWidget *window, const QWidget *owner);

}  // namespace manage
