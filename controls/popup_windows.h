#pragma once
// The program's popup windows as the desktop sees them: each one is transient for its owner (its
// parent's window, else the main window), so a window manager keeps it above the owner, and the
// open ones are remembered in the order they opened.
class QWidget;

namespace kit {

// Starts watching every window the program shows (once; SetMainWindow calls it).
void TrackPopupWindows();
// Brings the program to the front: the main window, then every open popup in the order they
// opened, the last one active, so the window the learner works in is never hidden.
void BringProgramToFront();
// True while a popup window is shown.
bool AnyPopupOpen();

}  // namespace kit
