#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

// Timing rules of the explanation popup, free of any window.
namespace kit {

constexpr int kHoverPollMs = 10;
constexpr qint64 kExplainDelayMs = 1000;

struct HoverState {
    QRect still;           // the square the cursor must stay in; empty = none
    qint64 restTime = -1;  // when the cursor came to rest, -1 = none
    bool shown = false;    // a popup was shown during this hover
};

struct HoverDecision {
    bool hidePopup = false;
    bool showPopup = false;
    bool leave = false;  // the cursor left the control: hover is over
};

// One poll. cursor is in control coordinates; inside tells whether it is over
// the control. Updates the state and says what the control must do.
HoverDecision HoverPoll(HoverState &state, QPoint cursor, qint64 tick, bool inside, bool hasExplanation,
                        bool popupVisible);

// Where an explanation popup of the given text size goes: its bottom-right
// corner at the cursor, each coordinate replaced by the cursor's when negative.
QPoint ExplainPopupPosition(QPoint cursor, QSize textSize, bool clampToCursor = true);

// The led colour of a Button while hovered or pressed.
QColor LedHoverColour(const QColor &led);

}  // namespace kit
