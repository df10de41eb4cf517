/*
 * Decides from cursor samples when an explanation popup appears and disappears, and computes its
 * place and a hover colour. The caller keeps the HoverState between polls and carries out the
 * returned decision.
 */
#include "hover_rules.h"

#include <cstdlib>

namespace kit {

HoverDecision HoverPoll(HoverState &state, QPoint cursor, qint64 tick, bool inside, bool hasExplanation,
                        bool popupVisible)
{
    HoverDecision d;
    // A fresh state has a null square, so the first poll starts the rest time. After that, 5
    // pixels of drift are tolerated and 6 restart it.
    const bool inStill = !state.still.isNull() && std::abs(cursor.x() - state.still.center().x()) <= 5 &&
                         std::abs(cursor.y() - state.still.center().y()) <= 5;
    if (!inStill) {
        d.hidePopup = popupVisible;
        state.still = QRect(cursor.x() - 5, cursor.y() - 5, 11, 11);
        state.restTime = tick;
    } else if (hasExplanation && !state.shown && !popupVisible && state.restTime >= 0 &&
               tick - state.restTime >= kExplainDelayMs) {
        d.showPopup = true;
        state.shown = true;
    }
    // Comes last so that leaving overrides a popup granted in this same poll.
    if (!inside) {
        state = HoverState {};
        d.hidePopup = popupVisible || d.showPopup;
        d.showPopup = false;
        d.leave = true;
    }
    return d;
}

QPoint ExplainPopupPosition(QPoint cursor, QSize textSize, bool clampToCursor)
{
    int x = cursor.x() - textSize.width() - 10;
    int y = cursor.y() - textSize.height() - 4;
    if (clampToCursor) {
        if (x < 0) x = cursor.x();
        if (y < 0) y = cursor.y();
    }
    return {x, y};
}

QColor LedHoverColour(const QColor &led)
{
    if (led == QColor(210, 210, 210)) return led;
    int c[3] = {led.red(), led.green(), led.blue()};
    int top = 0;
    for (int i = 1; i < 3; ++i)
        if (c[i] > c[top]) top = i;
    // The sum wraps at 256: (0, 128, 0) becomes (206, 245, 206).
    for (int i = 0; i < 3; ++i) c[i] = (i == top) ? 245 : ((c[i] + 256 - 50) & 0xFF);
    return QColor(c[0], c[1], c[2]);
}

}  // namespace kit
