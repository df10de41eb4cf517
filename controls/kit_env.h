#pragma once
#include "interface_sound.h"

#include <QPoint>
#include <functional>

class QWidget;

// Program-wide services of the control kit. Time, cursor, beeps and interface
// sounds can be replaced, so controls can be driven in tests.
namespace kit {

qint64 Tick();                         // milliseconds of a monotonic clock
QPoint CursorPos();                    // global cursor position
void Beep();                           // the short warning beep of locked or disabled controls
void PlaySound(InterfaceSound sound);  // through the sound handler

void SetTickSource(std::function<qint64()> source);                 // empty restores the real clock
void SetCursorSource(std::function<QPoint()> source);               // empty restores the real cursor
void SetBeepHandler(std::function<void()> handler);                 // empty restores the system beep
void SetSoundHandler(std::function<void(InterfaceSound)> handler);  // empty: interface sounds are silent

// The window that owns popups and explanation windows.
QWidget *MainWindow();
void SetMainWindow(QWidget *window);

// Lets waiting events run, so a look shown just before a slow action appears.
void PumpMessages();

}  // namespace kit
