#pragma once
#include <QColor>
#include <QPainter>
#include <QString>

#include "press_state.h"

class QPixmap;

namespace kit {

// White, ruled with 1-px lines every 2 px from y to y+h inclusive.
void DrawLinedBackground(QPainter &p, int x, int y, int w, int h, bool active);
// A 1-px outer frame (grey 228 when light, else 128) and a white inner one.
void DrawWindowFrame(QPainter &p, int w, int h, bool light);
// A sunken white panel with rounded corner pieces from vexil 610 (620 alternate).
void DrawPanelFrame(QPainter &p, int x, int y, int w, int h, bool alternate);
void DrawPanelFrame(QPainter &p, int w, int h, bool alternate);
// Text in one of the numbered styles; style 2 has a grey shadow.
void DrawStyledText(QPainter &p, int x, int y, const QString &text, int size, int style, bool enabled);
// One light grey pass of text.
void DrawGhostText(QPainter &p, int x, int y, const QString &text, int size, int style, bool bright);
// The 11x11 cell n of artpak 34010.
void DrawSmallIcon(QPainter &p, int x, int y, int n);

// Copies a w x h cell of a skin; a null skin draws nothing.
void Blit(QPainter &p, int x, int y, const QPixmap &skin, int sx, int sy, int w, int h);
// Stretches a cell of a skin over a target rectangle, without smoothing.
void StretchBlit(QPainter &p, const QRect &target, const QPixmap &skin, const QRect &source);
// Draws text with its top-left corner at (x, y), as the kit places all text.
void DrawTextAt(QPainter &p, int x, int y, const QString &text);
// The ruled panel with a rounded grey border (corners 20) of panels and
// frame windows; the border starts at top.
void DrawRoundedPanel(QPainter &p, int w, int h, bool active, int top = 0);
// The white box with an outline of the drop-down and scroll boxes. Returns the
// text colour of the state.
QColor DrawValueBox(QPainter &p, const QRect &r, PressState state);
// Applies SetActive(state) of a panel (-1 forces a repaint); returns whether to repaint.
bool ApplyActiveState(bool &active, int state);

// Draws a 1-px rectangle outline covering (x, y) to (x+w-1, y+h-1).
void DrawOutline(QPainter &p, const QRect &r, const QColor &colour);

}  // namespace kit
