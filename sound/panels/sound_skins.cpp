/*
 * Loads the sound panels' bitmaps on the first call to Skins and hands out that same set
 * afterwards.
 */
#include "sound_skins.h"

#include "resource_modules.h"

namespace sound {

namespace {

SoundSkins LoadSkins()
{
    SoundSkins skins;
    skins.panel = kit::VexilBitmap(1000);
    skins.playStrip = kit::VexilBitmap(1001);
    skins.recordStrip = kit::VexilBitmap(1002);
    for (int i = 0; i < 4; ++i) skins.speaker[i] = kit::VexilBitmap(601 + i);
    skins.optionsStrip = kit::ArtpakBitmap(28200);
    return skins;
}

}  // namespace

const SoundSkins &Skins()
{
    // Initialised once, so modules loaded after the first call change nothing here.
    static const SoundSkins skins = LoadSkins();
    return skins;
}

void RegisterSoundClasses()
{
    Skins();
}

void RegisterSpeakerButton()
{
    Skins();
}

}  // namespace sound
