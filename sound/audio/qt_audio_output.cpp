#include "qt_audio_output.h"

#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <algorithm>
#include <atomic>

#include "qt_device_thread.h"
#include "sound_format.h"

namespace sound {

enum class LinkPhase { Opening, Running, Refused, Lost };

// What the device thread and the owner share; the device thread writes, the owner reads,
// except for letGo.
struct OutputLink {
    std::atomic<LinkPhase> phase {LinkPhase::Opening};
    std::atomic<bool> letGo {false};
    std::atomic<std::uint64_t> played {0};
    std::atomic<bool> drained {false};  // the last bytes went to the server
    std::atomic<qint64> bufferedMs {0};
};

namespace {

constexpr int kPollMs = 10;

void RunSink(const std::shared_ptr<OutputLink> &link, const QAudioDevice &device, QByteArray bytes)
{
    QEventLoop loop;  // first, so the sink's timers have a dispatcher
    const auto total = static_cast<std::uint64_t>(bytes.size() / 2);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, QtSoundFormat());
    sink.start(&buffer);  // may wait as long as the server does not answer
    if (sink.error() != QAudio::NoError || sink.state() == QAudio::StoppedState) {
        link->phase = LinkPhase::Refused;
        return;
    }
    link->bufferedMs = sink.bufferSize() * 1000 / kBytesPerSecond;
    link->phase = LinkPhase::Running;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const auto played =
            static_cast<std::uint64_t>(std::max<qint64>(sink.processedUSecs(), 0)) * kSampleRate / 1000000;
        link->played = std::min(played, total);
        if (sink.state() == QAudio::IdleState && buffer.atEnd()) link->drained = true;
        if (sink.state() == QAudio::StoppedState && sink.error() != QAudio::NoError) link->phase = LinkPhase::Lost;
        if (link->phase == LinkPhase::Lost || link->letGo || DeviceThreadsStopping()) loop.quit();
    });
    poll.start(kPollMs / 2);
    loop.exec();
    sink.stop();
}

}  // namespace

QtAudioOutput::QtAudioOutput()
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

QtAudioOutput::~QtAudioOutput()
{
    stop();
}

bool QtAudioOutput::start(const SampleBytes &samples, std::function<void()> onFinished)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!Usable(device) || DeviceThreadsStopping()) return false;
    totalSamples_ = SampleCount(samples);
    lastPosition_ = 0;
    onFinished_ = std::move(onFinished);
    link_ = std::make_shared<OutputLink>();
    QByteArray bytes(reinterpret_cast<const char *>(samples.data()), static_cast<qsizetype>(samples.size()));
    RunOnDeviceThread(
        [link = link_, device, bytes = std::move(bytes)]() mutable { RunSink(link, device, std::move(bytes)); });
    openClock_.start();
    stillClock_.invalidate();
    drainClock_.invalidate();
    poll_.start(kPollMs);
    return true;
}

void QtAudioOutput::Poll()
{
    switch (link_->phase.load()) {
    case LinkPhase::Opening:
        // A device that does not open in time is as good as busy: the sound is over.
        if (openClock_.elapsed() > kDeviceOpenTimeoutMs) Finish();
        return;
    case LinkPhase::Refused:
    case LinkPhase::Lost: Finish(); return;
    case LinkPhase::Running: break;
    }
    const std::uint64_t position = link_->played;
    if (!stillClock_.isValid() || position != lastPosition_) {
        lastPosition_ = position;
        stillClock_.start();
    }
    if (link_->drained) {
        // The end is reported once the last bytes have played, or should have.
        if (!drainClock_.isValid()) drainClock_.start();
        if (position + kSampleRate / 100 >= totalSamples_ || drainClock_.elapsed() > link_->bufferedMs + 500) Finish();
    } else if (stillClock_.elapsed() > kPlaybackStallMs) {
        Finish();
    }
}

void QtAudioOutput::Finish()
{
    poll_.stop();
    link_->letGo = true;
    // Deferred, so the handler may stop or delete this output.
    QTimer::singleShot(0, &poll_, [this, generation = generation_] {
        if (generation != generation_) return;
        if (auto done = std::move(onFinished_)) {
            onFinished_ = nullptr;
            done();
        }
    });
}

std::uint64_t QtAudioOutput::positionSamples() const
{
    return link_ ? link_->played.load() : 0;
}

void QtAudioOutput::stop()
{
    ++generation_;
    onFinished_ = nullptr;
    poll_.stop();
    if (link_) {
        link_->letGo = true;
        link_.reset();
    }
}

}  // namespace sound
