#pragma once
#include <QColor>

namespace kit {

inline QColor Grey(int n)
{
    return QColor(n, n, n);
}

// A colour stated as a Win32 colour value: 0x00BBGGRR, red in the lowest byte.
constexpr QColor FromColorRef(unsigned bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The recurring colours of the kit.
namespace colour {
inline const QColor Text {0, 0, 128};
inline const QColor Hover {0, 0, 192};
inline const QColor Emphasis {0, 0, 255};
inline const QColor DisabledText {225, 225, 225};
inline const QColor UnavailableText {235, 235, 235};
inline const QColor Greyed {220, 220, 220};
inline const QColor VeryLight {240, 240, 240};
inline const QColor PopupBackground {255, 255, 230};
inline const QColor PicturePopupBackground {255, 255, 192};
inline const QColor Shadow {192, 192, 192};
inline const QColor PanelBorderActive {194, 194, 194};
}  // namespace colour

// Colours of the five exercises, in the order of a word's done flags.
QColor ExerciseColour(int exercise);

}  // namespace kit
