#pragma once
#include "skinned_button.h"

namespace kit {

class InstructionsPanel;

// The standard command button, 24 px high.
class Button : public SkinnedButton {
public:
    Button(QWidget *parent, int x, int y, const QString &caption, int fontSize = 12, Callback onPress = {},
           Callback onClick = {}, const QString &explanation = {}, int topic = -1, const QColor &ledColour = {});

    void SetAlternateSkin(bool alternate) { SetSkinBitmap(alternate ? 3 : 4); }
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }
};

// The smaller command button, 22 px high, with one skin.
class SmallButton : public SkinnedButton {
public:
    SmallButton(QWidget *parent, int x, int y, const QString &caption, int fontSize = 11, Callback onPress = {},
                Callback onClick = {}, const QString &explanation = {}, int topic = -1, const QColor &ledColour = {});
};

}  // namespace kit
