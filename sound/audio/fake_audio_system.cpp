/*
 * Replaces the sound devices with bookkeeping: an output or input enters itself in the system's
 * sets and pointers when it starts and takes itself out when it stops or ends. Playback time moves
 * through advance and captured bytes arrive through feed, and both reach devices registered as
 * running. With holdOpens_ set, a started device is parked as opening until answerOpens makes it
 * run or ends it. mutex_ guards hold_ and the lists of blocking and file plays; the device sets
 * and pointers are used without it.
 */
#include "fake_audio_system.h"

#include <algorithm>

#include "sound_format.h"

namespace sound {

class FakeAudioOutput final : public AudioOutput {
public:
    explicit FakeAudioOutput(FakeAudioSystem &system) : system_(system) {}
    ~FakeAudioOutput() override { stop(); }

    bool start(const SampleBytes &samples, std::function<void()> onFinished) override
    {
        // Drops an earlier playback together with its finish handler, which is then not called.
        stop();
        if (!system_.available_) return false;
        samples_ = SampleCount(samples);
        elapsedMs_ = 0;
        onFinished_ = std::move(onFinished);
        // Recorded even while the open is held, so a playback that is refused later still counts
        // as started.
        system_.started_.push_back(samples);
        if (system_.holdOpens_)
            system_.openingOutputs_.insert(this);
        else
            system_.outputs_.insert(this);
        return true;
    }

    std::uint64_t positionSamples() const override
    {
        // At 22050 samples a second, 10 ms gives 220500 / 1000 = 220, rounded down. Working from
        // the total keeps the rounding from adding up: 20 ms gives 441, not 440.
        return std::min<std::uint64_t>(elapsedMs_ * kSampleRate / 1000, samples_);
    }

    void stop() override
    {
        system_.outputs_.erase(this);
        system_.openingOutputs_.erase(this);
        onFinished_ = nullptr;
        elapsedMs_ = 0;
    }

    void advance(int ms)
    {
        elapsedMs_ += static_cast<std::uint64_t>(ms);
        // An empty sound has samples_ 0 and so ends at the first advance, even one of 0 ms.
        if (positionSamples() >= samples_) End();
    }

    // Not playing any more: the end, a failed device or one that never opened.
    void End()
    {
        system_.outputs_.erase(this);
        system_.openingOutputs_.erase(this);
        // The handler may start or delete this output, so the output is unregistered and the
        // handler moved out first, and no member is touched after the call.
        auto done = std::move(onFinished_);
        onFinished_ = nullptr;
        if (done) done();
    }

private:
    // The destructor reaches the system through this reference, so a device must be gone before
    // the system is.
    FakeAudioSystem &system_;
    std::uint64_t samples_ = 0;
    std::uint64_t elapsedMs_ = 0;
    std::function<void()> onFinished_;
};

class FakeAudioInput final : public AudioInput {
public:
    explicit FakeAudioInput(FakeAudioSystem &system) : system_(system) {}
    ~FakeAudioInput() override { stop(); }

    bool start(BlockHandler onBlock, EventHandler onEvent) override
    {
        stop();
        // One capture at a time: a second input is refused while another runs or is still opening.
        if (!system_.available_ || system_.input_ || system_.openingInput_) return false;
        onBlock_ = std::move(onBlock);
        onEvent_ = std::move(onEvent);
        if (system_.holdOpens_) {
            system_.openingInput_ = this;
            return true;
        }
        // Without a hold, Opened is reported from inside start, before the caller sees the return
        // value.
        Open();
        return true;
    }

    void stop() override
    {
        if (system_.openingInput_ == this) system_.openingInput_ = nullptr;
        if (system_.input_ != this) return;
        // Cleared before the delivery, so a block handler that calls stop again returns at the
        // check above.
        system_.input_ = nullptr;
        Deliver(true);
        onBlock_ = nullptr;
    }

    void feed(const SampleBytes &bytes)
    {
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        Deliver(false);
    }

    void Answer(bool opened)
    {
        system_.openingInput_ = nullptr;
        if (opened)
            Open();
        else
            Report(Event::Busy);
    }

    void Lose()
    {
        system_.input_ = nullptr;
        // The remaining bytes go out before the report, because Report clears onBlock_.
        Deliver(true);
        Report(Event::Lost);
    }

private:
    void Open()
    {
        system_.input_ = this;
        if (onEvent_) onEvent_(Event::Opened);
    }

    void Report(Event event)
    {
        // Both handlers are cleared before the call, so that new ones set by a start inside the
        // handler survive.
        const EventHandler handler = std::move(onEvent_);
        onEvent_ = nullptr;
        onBlock_ = nullptr;
        if (handler) handler(event);
    }

    void Deliver(bool final)
    {
        // With two and a half blocks pending, a normal call hands on two and keeps the half; a
        // final call hands on the half as well.
        while (pending_.size() >= kBlockBytes || (final && !pending_.empty())) {
            const std::size_t take = std::min(pending_.size(), kBlockBytes);
            const SampleBytes block(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(take));
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(take));
            if (onBlock_) onBlock_(block.data(), block.size());
        }
    }

    FakeAudioSystem &system_;
    SampleBytes pending_;
    BlockHandler onBlock_;
    EventHandler onEvent_;
};

FakeAudioSystem::FakeAudioSystem()
{
    SetAudioSystem(this);
}

FakeAudioSystem::~FakeAudioSystem()
{
    // Wakes plays still waiting for the hold to end, which would otherwise go on waiting.
    holdBlockingPlays(false);
    SetAudioSystem(nullptr);
}

std::unique_ptr<AudioOutput> FakeAudioSystem::createOutput()
{
    return std::make_unique<FakeAudioOutput>(*this);
}

std::unique_ptr<AudioInput> FakeAudioSystem::createInput()
{
    return std::make_unique<FakeAudioInput>(*this);
}

void FakeAudioSystem::playImageBlocking(const std::vector<std::uint8_t> &waveImage)
{
    std::unique_lock lock(mutex_);
    if (!available_) return;
    blockingPlays_.push_back(waveImage);
    // changed_ works both ways: this wakes waitForBlockingPlays, and the wait below ends when the
    // hold is lifted, or at once if there is none.
    changed_.notify_all();
    changed_.wait(lock, [this] { return !hold_; });
}

void FakeAudioSystem::playFileAsync(const std::string &path)
{
    std::lock_guard lock(mutex_);
    filePlays_.push_back(path);
}

void FakeAudioSystem::advance(int milliseconds)
{
    // Copy first: finishing an output may stop or delete others.
    const std::set<FakeAudioOutput *> playing = outputs_;
    for (FakeAudioOutput *output : playing)
        if (outputs_.count(output)) output->advance(milliseconds);
}

void FakeAudioSystem::answerOpens(bool opened)
{
    // Works on a copy because End runs finish handlers that may change the set; the count check
    // skips outputs stopped meanwhile. A refused output ends through its finish handler, like a
    // sound that is over.
    const std::set<FakeAudioOutput *> opening = openingOutputs_;
    for (FakeAudioOutput *output : opening) {
        if (!openingOutputs_.count(output)) continue;
        openingOutputs_.erase(output);
        if (opened)
            outputs_.insert(output);
        else
            output->End();
    }
    if (openingInput_) openingInput_->Answer(opened);
}

void FakeAudioSystem::loseDevices()
{
    const std::set<FakeAudioOutput *> playing = outputs_;
    for (FakeAudioOutput *output : playing)
        if (outputs_.count(output)) output->End();
    // Looked up after the outputs have ended, since their handlers may have stopped the capture.
    if (input_) input_->Lose();
}

bool FakeAudioSystem::feed(const SampleBytes &bytes)
{
    if (!input_) return false;
    input_->feed(bytes);
    return true;
}

bool FakeAudioSystem::capturing() const
{
    return input_ != nullptr;
}

int FakeAudioSystem::playingOutputs() const
{
    return static_cast<int>(outputs_.size());
}

std::vector<SampleBytes> FakeAudioSystem::startedPlaybacks() const
{
    return started_;
}

void FakeAudioSystem::holdBlockingPlays(bool hold)
{
    std::lock_guard lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
}

std::vector<std::vector<std::uint8_t>> FakeAudioSystem::blockingPlays() const
{
    std::lock_guard lock(mutex_);
    return blockingPlays_;
}

void FakeAudioSystem::waitForBlockingPlays(std::size_t n) const
{
    std::unique_lock lock(mutex_);
    // Plays that began before this call count too, so a test can't miss one by asking late.
    changed_.wait(lock, [&] { return blockingPlays_.size() >= n; });
}

std::vector<std::string> FakeAudioSystem::filePlays() const
{
    std::lock_guard lock(mutex_);
    return filePlays_;
}

}  // namespace sound
