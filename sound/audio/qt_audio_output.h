#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "audio_system.h"

namespace sound {

struct OutputLink;

// Playback through QAudioSink on a device thread of its own; the owner's thread only looks
// at what that thread reports, every few milliseconds.
class QtAudioOutput final : public AudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    bool start(const SampleBytes &samples, std::function<void()> onFinished) override;
    std::uint64_t positionSamples() const override;
    void stop() override;

private:
    void Poll();
    void Finish();

    std::shared_ptr<OutputLink> link_;
    std::function<void()> onFinished_;
    std::uint64_t totalSamples_ = 0;
    std::uint64_t lastPosition_ = 0;
    QTimer poll_;
    QElapsedTimer openClock_;
    QElapsedTimer stillClock_;  // since the position last moved
    QElapsedTimer drainClock_;  // since the last bytes went to the server
    int generation_ = 0;
};

}  // namespace sound
