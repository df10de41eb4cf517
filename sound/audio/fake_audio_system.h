#pragma once
// An audio system for tests: nothing is heard, time runs on a virtual clock that the
// test advances, and captured sound is whatever the test feeds in.
#include <condition_variable>
#include <mutex>
#include <set>

#include "audio_system.h"

namespace sound {

class FakeAudioOutput;
class FakeAudioInput;

class FakeAudioSystem final : public AudioSystem {
public:
    FakeAudioSystem();            // installs itself
    ~FakeAudioSystem() override;  // restores the real system

    std::unique_ptr<AudioOutput> createOutput() override;
    std::unique_ptr<AudioInput> createInput() override;
    void playImageBlocking(const std::vector<std::uint8_t> &waveImage) override;
    void playFileAsync(const std::string &path) override;

    // When false, every device fails to open, as when another program holds it.
    void setDeviceAvailable(bool available) { available_ = available; }
    // While held, devices accept a start but stay opening until answerOpens: true opens
    // them, false reports them busy (as a device that did not open in time).
    void holdOpens(bool hold) { holdOpens_ = hold; }
    void answerOpens(bool opened);
    // Running devices stop as when the sound server goes away: a capture hands over what it
    // holds and reports Lost, playbacks end.
    void loseDevices();

    // Moves the virtual clock on; playbacks advance 22050 samples a second and
    // report their end once they pass their last sample.
    void advance(int milliseconds);

    // Sends captured bytes to the running capture, in blocks as the device would.
    // Returns false when no capture runs.
    bool feed(const SampleBytes &bytes);
    bool capturing() const;

    // Outputs currently playing, and every buffer any output started with.
    int playingOutputs() const;
    std::vector<SampleBytes> startedPlaybacks() const;

    // While held, blocking plays wait until released (to observe a sound "in progress").
    void holdBlockingPlays(bool hold);
    std::vector<std::vector<std::uint8_t>> blockingPlays() const;
    // Blocks until n blocking plays have begun.
    void waitForBlockingPlays(std::size_t n) const;
    std::vector<std::string> filePlays() const;

private:
    friend class FakeAudioOutput;
    friend class FakeAudioInput;

    bool available_ = true;
    bool holdOpens_ = false;
    std::set<FakeAudioOutput *> outputs_;
    std::set<FakeAudioOutput *> openingOutputs_;
    FakeAudioInput *input_ = nullptr;
    FakeAudioInput *openingInput_ = nullptr;
    std::vector<SampleBytes> started_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool hold_ = false;
    std::vector<std::vector<std::uint8_t>> blockingPlays_;
    std::vector<std::string> filePlays_;
};

}  // namespace sound
