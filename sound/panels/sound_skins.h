#pragma once
#include <QPixmap>

namespace sound {

// Bitmaps shared by every sound panel, taken once from the resource modules (vexil, artpak); the
// modules must be loaded before the first panel is made.
struct SoundSkins {
    QPixmap panel;         // vexil 1000: left cap 13 x 39, middle column at x 14, right cap at x 16
    QPixmap playStrip;     // vexil 1001: three frames 14 x 20
    QPixmap recordStrip;   // vexil 1002: four frames 17 x 20 (the fourth is "disabled")
    QPixmap speaker[4];    // vexil 601..604: 19 x 14, normal, hot, playing, disabled
    QPixmap optionsStrip;  // artpak 28200: left cap 10 x 12, 2-pixel middle at x 10, right cap at x 12
};

const SoundSkins &Skins();

// Start-up registration of the panel kinds; loads the shared bitmaps.
void RegisterSoundClasses();
void RegisterSpeakerButton();

}  // namespace sound
