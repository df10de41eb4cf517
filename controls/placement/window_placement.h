#pragma once
// Where a popup window opens: the rectangles it is placed against and centring over its owner.
class QRect;
class QWidget;

namespace kit {

// The available part of the window's screen (the primary screen's without one).
QRect WorkArea(const QWidget *window);
// The owner's frame, or the work area without an owner.
QRect OwnerRect(const QWidget *window, const QWidget *owner);
// Centres window over owner (or the work area without one).
void CentreOver(QWidget *window, const QWidget *owner);

}  // namespace kit
