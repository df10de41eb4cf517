/*
 * Builds two command buttons as presets of SkinnedButton: each constructor hands its arguments and
 * its own fixed Skin to the base, then sets an object name and the topic of the instructions hook.
 */
#include "button.h"

namespace kit {

Button::Button(QWidget *parent, int x, int y, const QString &caption, int fontSize, Callback onPress, Callback onClick,
               const QString &explanation, int topic, const QColor &ledColour)
    : SkinnedButton(parent, x, y, caption, fontSize, std::move(onPress), std::move(onClick), explanation, ledColour,
                    Skin {4, 34, 14, 24})
{
    setObjectName(QStringLiteral("ButtonClassWndClass"));
    // The topic can be stored before there is a panel, as AttachInstructions sets that part of the
    // hook separately.
    instructions_.topic = topic;
}

SmallButton::SmallButton(QWidget *parent, int x, int y, const QString &caption, int fontSize, Callback onPress,
                         Callback onClick, const QString &explanation, int topic, const QColor &ledColour)
    : SkinnedButton(parent, x, y, caption, fontSize, std::move(onPress), std::move(onClick), explanation, ledColour,
                    Skin {40, 30, 10, 22})
{
    setObjectName(QStringLiteral("SmallButtonClassWndClass"));
    instructions_.topic = topic;  // kept for callers; a SmallButton has no panel
}

}  // namespace kit
