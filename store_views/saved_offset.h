#pragma once
// A popup window's place remembered as an offset from its owner in two general-option slots, the
// window kept inside the screen's work area.
#include "popup_window.h"

struct Store;

class QWidget;

namespace views {

// The placement kept in slot and slot + 1: the window opens at the offset saved there from owner
// (the work area without one) and stores its offset from owner when it closes. With
// centreWhenUnsaved, a window whose slots both hold 0 opens centred on owner.
kit::Placement SavedOffset(Store &store, const QWidget *owner, int slot, bool centreWhenUnsaved = false);

}  // namespace views
