#pragma once
// The audio devices the sound panels and players use, behind one small interface
// so tests can run on a fake with a virtual clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sample_buffer.h"

namespace sound {

// How long a device may take to open before it counts as held by another program, and how
// long a playback may stand still before it counts as ended.
inline constexpr int kDeviceOpenTimeoutMs = 1000;
inline constexpr int kPlaybackStallMs = 2000;

// One playback of a sample buffer on the default output device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing without waiting for the device. False when the device refuses at once:
    // nothing plays and onFinished never runs. Otherwise the position stays 0 while the device
    // opens, and onFinished runs once on the calling thread when the last sample has played or
    // when the sound cannot go on (the device did not open in time, failed, or stood still);
    // never after stop().
    virtual bool start(const SampleBytes &samples, std::function<void()> onFinished) = 0;
    // Samples played so far.
    virtual std::uint64_t positionSamples() const = 0;
    // Ends playback at once and lets go of the device; safe when nothing plays. Never waits for
    // a device that does not answer.
    virtual void stop() = 0;
};

// One capture from the default input device, delivered in blocks.
class AudioInput {
public:
    static constexpr std::size_t kBlockBytes = 1024;
    static constexpr int kBlockCount = 5;
    using BlockHandler = std::function<void(const std::uint8_t *data, std::size_t bytes)>;
    // Opened: capture runs. Busy: the device did not open in time; nothing was captured.
    // Lost: the device stopped during the capture; every block captured before has arrived.
    enum class Event { Opened, Busy, Lost };
    using EventHandler = std::function<void(Event)>;

    virtual ~AudioInput() = default;
    // Starts capturing without waiting for the device. False when the device refuses at once
    // (busy, absent). Otherwise onEvent reports Opened (perhaps before start returns) or Busy,
    // and later perhaps Lost; the input is closed after Busy and Lost. Blocks of kBlockBytes
    // reach onBlock; everything runs on the calling thread.
    virtual bool start(BlockHandler onBlock, EventHandler onEvent) = 0;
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
