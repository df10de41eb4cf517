#pragma once
// Input queued for a window that is going away must not reach it: a click that was waiting while
// the window closed would otherwise run its handlers on a window about to be deleted.
class QWidget;

namespace kit {

// From now until it is deleted, mouse, key and wheel input for window and its children is dropped.
void IgnoreInputFrom(QWidget *window);
// Whether IgnoreInputFrom was called for the window holding widget.
bool IgnoresInput(const QWidget *widget);

}  // namespace kit
