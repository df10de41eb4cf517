#pragma once
#include "audio_system.h"

namespace sound {

// The real devices through Qt Multimedia: QAudioSink and QAudioSource, each on a thread of its own.
class QtAudioSystem final : public AudioSystem {
public:
    std::unique_ptr<AudioOutput> createOutput() override;
    std::unique_ptr<AudioInput> createInput() override;
    void playImageBlocking(const std::vector<std::uint8_t> &waveImage) override;
    void playFileAsync(const std::string &path) override;
};

// Program shutdown: blocking plays end early and later ones return at once.
void CancelBlockingPlays();

}  // namespace sound
