/*
 * Chooses the audio system in use: a replacement from an atomic pointer, or else one Qt object
 * built at the first request.
 */
#include "audio_system.h"

#include <atomic>

#include "qt_audio_system.h"

namespace sound {

namespace {
std::atomic<AudioSystem *> gReplacement {nullptr};
}

AudioSystem &Audio()
{
    static QtAudioSystem qtSystem;
    AudioSystem *replacement = gReplacement.load();
    return replacement ? *replacement : qtSystem;
}

void SetAudioSystem(AudioSystem *system)
{
    gReplacement.store(system);
}

}  // namespace sound
