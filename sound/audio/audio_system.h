#pragma once
// The audio devices the sound panels and players use, behind one small interface
// so tests can run on a fake with a virtual clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/sample_buffer.h"

namespace sound {

// One playback of a sample buffer on the default output device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing. False when no device could be opened: nothing plays and onFinished never runs.
    // Otherwise onFinished runs on the calling thread once the last sample has played,
    // unless stop() came first.
    virtual bool start(const SampleBytes &samples, std::function<void()> onFinished) = 0;
    // Samples played so far.
    virtual std::uint64_t positionSamples() const = 0;
    // Ends playback at once and closes the device; safe when nothing plays.
    virtual void stop() = 0;
};

// One capture from the default input device, delivered in blocks.
class AudioInput {
public:
    static constexpr std::size_t kBlockBytes = 1024;
    static constexpr int kBlockCount = 5;
    using BlockHandler = std::function<void(const std::uint8_t *data, std::size_t bytes)>;

    virtual ~AudioInput() = default;
    // Starts capturing; each block of kBlockBytes reaches onBlock on the calling thread.
    // False when the device cannot be opened (busy, absent).
    virtual bool start(BlockHandler onBlock) = 0;
    // Stops and closes the device; a partly filled block is delivered before it returns.
    virtual void stop() = 0;
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual std::unique_ptr<AudioOutput> createOutput() = 0;
    virtual std::unique_ptr<AudioInput> createInput() = 0;
    // Plays an in-memory WAVE image to its end, blocking the calling thread (any thread).
    // Returns at once when no device is available.
    virtual void playImageBlocking(const std::vector<std::uint8_t> &waveImage) = 0;
    // Starts a WAVE file playing and returns; a missing file plays nothing. Any thread.
    virtual void playFileAsync(const std::string &path) = 0;
};

// The system in use: the Qt Multimedia one unless a test installed another.
AudioSystem &Audio();
// Installs a replacement (not owned); nullptr goes back to the Qt Multimedia system.
void SetAudioSystem(AudioSystem *system);

}  // namespace sound
