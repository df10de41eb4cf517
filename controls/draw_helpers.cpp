/*
 * Drawing primitives shared by the controls: ruled backgrounds, frames, text, skin cells and
 * outlines. They paint straight onto the caller's painter and keep no state of their own. Larger
 * pieces are built from smaller ones, with skin copies going through Blit and text through
 * DrawTextAt. Several leave their font or pen set on the painter, so callers should set their own
 * before drawing more.
 */
#include "draw_helpers.h"

#include <QFontMetrics>
#include <QPixmap>

#include "fonts.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

void DrawLinedBackground(QPainter &p, int x, int y, int w, int h, bool active)
{
    p.fillRect(QRect(x, y, w, h), Qt::white);
    const QColor line = active ? colour::Greyed : colour::VeryLight;
    // The end is inclusive: with y 0 and h 20 the lines fall on rows 0, 2 and so on to 20, one row
    // below the white fill.
    for (int ly = y; ly <= y + h; ly += 2) p.fillRect(QRect(x, ly, w, 1), line);
}

void DrawWindowFrame(QPainter &p, int w, int h, bool light)
{
    DrawOutline(p, QRect(0, 0, w, h), light ? Grey(228) : Grey(128));
    DrawOutline(p, QRect(1, 1, w - 2, h - 2), Qt::white);
}

void DrawPanelFrame(QPainter &p, int x, int y, int w, int h, bool alternate)
{
    p.fillRect(QRect(x, y, w, h), Qt::white);
    // Draws a one-pixel ring, inset from the panel's edge, with a grey per side. Sides drawn later
    // win the shared corner pixels, and the corner pieces then cover those.
    auto edges = [&](int inset, int top, int right, int bottom, int left) {
        const int l = x + inset, t = y + inset, r = x + w - 1 - inset, b = y + h - 1 - inset;
        p.fillRect(QRect(l, t, r - l + 1, 1), Grey(top));
        p.fillRect(QRect(r, t, 1, b - t + 1), Grey(right));
        p.fillRect(QRect(l, b, r - l + 1, 1), Grey(bottom));
        p.fillRect(QRect(l, t, 1, b - t + 1), Grey(left));
    };
    edges(0, 153, 228, 249, 143);
    edges(1, 180, 225, 242, 198);
    const QPixmap &corners = VexilBitmap(alternate ? 620 : 610);
    // The corner cells differ in size, so their offsets differ too: for w 100 the top right piece
    // starts at x + 93 and the bottom right one at x + 94, both ending at x + 99.
    Blit(p, x, y, corners, 0, 0, 7, 7);
    Blit(p, x + w - 7, y, corners, 8, 0, 7, 6);
    Blit(p, x + w - 6, y + h - 6, corners, 16, 0, 6, 6);
    Blit(p, x, y + h - 6, corners, 23, 0, 6, 6);
}

void DrawPanelFrame(QPainter &p, int w, int h, bool alternate)
{
    DrawPanelFrame(p, 0, 0, w, h, alternate);
}

void DrawStyledText(QPainter &p, int x, int y, const QString &text, int size, int style, bool enabled)
{
    p.setFont(StyledTextFont(style, size));
    // The shadow goes first, 2 px right of and below the text, so that the text covers it where
    // they overlap.
    if (style == 2 && enabled) {
        p.setPen(colour::Shadow);
        DrawTextAt(p, x + 4, y + 2, text);
    }
    p.setPen(enabled ? colour::Text : colour::Greyed);
    DrawTextAt(p, x + 2, y, text);
}

void DrawGhostText(QPainter &p, int x, int y, const QString &text, int size, int style, bool bright)
{
    p.setFont(GhostTextFont(style, size));
    p.setPen(bright ? colour::Shadow : colour::Greyed);
    DrawTextAt(p, x + 2, y, text);
}

void DrawSmallIcon(QPainter &p, int x, int y, int n)
{
    Blit(p, x, y, ArtpakBitmap(34010), n * 11, 0, 11, 11);
}

void Blit(QPainter &p, int x, int y, const QPixmap &skin, int sx, int sy, int w, int h)
{
    // The size test matters because drawPixmap takes a zero or negative source size to mean the
    // rest of the pixmap.
    if (skin.isNull() || w <= 0 || h <= 0) return;
    p.drawPixmap(x, y, skin, sx, sy, w, h);
}

void StretchBlit(QPainter &p, const QRect &target, const QPixmap &skin, const QRect &source)
{
    if (skin.isNull() || target.isEmpty()) return;
    // The caller's smoothing hint is put back afterwards, so later drawing is not affected.
    const bool smooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(target, skin, source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawTextAt(QPainter &p, int x, int y, const QString &text)
{
    // drawText expects the baseline, so the ascent of the painter's current font is added to y.
    // The font must therefore be set before the call.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

void DrawRoundedPanel(QPainter &p, int w, int h, bool active, int top)
{
    DrawLinedBackground(p, 0, 0, w, h, active);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(active ? colour::PanelBorderActive : colour::Greyed);
    p.setBrush(Qt::NoBrush);
    // The border runs from 0.5 to w - 0.5, so the 1-px pen fills whole pixels and the right and
    // bottom sides stay inside the panel.
    p.drawRoundedRect(QRectF(0.5, top + 0.5, w - 1, h - top - 1), 10, 10);
    p.restore();
}

QColor DrawValueBox(QPainter &p, const QRect &r, PressState state)
{
    p.fillRect(r, Qt::white);
    QColor outline = Grey(192), text = colour::Text;
    if (state == PressState::Hovered)
        outline = colour::Text;
    else if (state == PressState::Disabled)
        outline = text = colour::Greyed;
    DrawOutline(p, r, outline);
    return text;
}

// With -1 the flag keeps its value and a repaint is still asked for. Any other number counts as
// active unless it is 0, so state 1 on an active panel returns false.
bool ApplyActiveState(bool &active, int state)
{
    if (state == -1) return true;
    if ((state != 0) == active) return false;
    active = state != 0;
    return true;
}

// Uses fills instead of a pen, so the painter's pen and brush stay as they were. QRect's right()
// and bottom() are the last pixels inside, which keeps the outline within r.
void DrawOutline(QPainter &p, const QRect &r, const QColor &colour)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

}  // namespace kit
