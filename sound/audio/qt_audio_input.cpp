#include "qt_audio_input.h"

#include <QAudioSource>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "qt_device_thread.h"

namespace sound {

enum class InputPhase { Opening, Running, Refused, Lost, Closed };

struct InputLink {
    std::atomic<bool> letGo {false};
    std::mutex mutex;
    std::condition_variable changed;
    InputPhase phase = InputPhase::Opening;  // under mutex
    QByteArray captured;                     // under mutex

    void Set(InputPhase p)
    {
        std::lock_guard lock(mutex);
        phase = p;
        changed.notify_all();
    }
};

namespace {

constexpr int kPollMs = 10;
// How long stop waits for the device thread to hand over the last bytes.
constexpr int kLastBytesWaitMs = 200;

void RunSource(const std::shared_ptr<InputLink> &link, const QAudioDevice &device)
{
    QEventLoop loop;  // first, so the source's timers have a dispatcher
    QAudioSource source(device, QtSoundFormat());
    source.setBufferSize(static_cast<qsizetype>(AudioInput::kBlockBytes) * AudioInput::kBlockCount);
    // The stream Qt hands out is deleted by Qt itself when the server goes away.
    QPointer<QIODevice> io = source.start();  // may wait as long as the server does not answer
    if (!io || source.error() != QAudio::NoError) {
        link->Set(InputPhase::Refused);
        return;
    }
    link->Set(InputPhase::Running);
    auto take = [&] {
        if (!io) return;
        const QByteArray bytes = io->readAll();
        if (bytes.isEmpty()) return;
        std::lock_guard lock(link->mutex);
        link->captured.append(bytes);
    };
    QObject::connect(io.data(), &QIODevice::readyRead, &loop, take);
    bool lost = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        lost = !io || (source.state() == QAudio::StoppedState && source.error() != QAudio::NoError);
        if (lost || link->letGo || DeviceThreadsStopping()) loop.quit();
    });
    poll.start(kPollMs / 2);
    loop.exec();
    take();  // what the device still holds
    source.stop();
    link->Set(lost ? InputPhase::Lost : InputPhase::Closed);
}

}  // namespace

QtAudioInput::QtAudioInput()
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
}

QtAudioInput::~QtAudioInput()
{
    stop();
}

bool QtAudioInput::start(BlockHandler onBlock, EventHandler onEvent)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!Usable(device) || DeviceThreadsStopping()) return false;
    link_ = std::make_shared<InputLink>();
    onBlock_ = std::move(onBlock);
    onEvent_ = std::move(onEvent);
    opened_ = false;
    pending_.clear();
    RunOnDeviceThread([link = link_, device] { RunSource(link, device); });
    openClock_.start();
    poll_.start(kPollMs);
    return true;
}

void QtAudioInput::Poll()
{
    InputPhase phase;
    {
        std::lock_guard lock(link_->mutex);
        phase = link_->phase;
        pending_.append(link_->captured);
        link_->captured.clear();
    }
    const std::weak_ptr<int> alive = alive_;
    const EventHandler onEvent = onEvent_;
    // The end of a capture is told from a timer of its own: the handler may show a message
    // box and run events, during which this input may be deleted (the owner deletes it only
    // with itself or for a new capture, and then the end is no news).
    auto tellEnd = [this, onEvent](Event event) {
        if (onEvent) QTimer::singleShot(0, &poll_, [onEvent, event] { onEvent(event); });
    };
    if (phase == InputPhase::Refused || (phase == InputPhase::Opening && openClock_.elapsed() > kDeviceOpenTimeoutMs)) {
        // Not usable in time: as busy as a device that refuses at once.
        Close();
        tellEnd(Event::Busy);
        return;
    }
    if (phase == InputPhase::Opening) return;
    if (!opened_) {
        opened_ = true;
        if (onEvent) onEvent(Event::Opened);
        if (alive.expired() || !link_) return;
    }
    // Closed without being let go: the program is shutting down, as good as lost.
    const bool lost = phase == InputPhase::Lost || phase == InputPhase::Closed;
    if (!Deliver(lost) || !lost) return;
    Close();
    tellEnd(Event::Lost);
}

bool QtAudioInput::Deliver(bool final)
{
    const std::weak_ptr<int> alive = alive_;
    while (pending_.size() >= static_cast<qsizetype>(kBlockBytes) || (final && !pending_.isEmpty())) {
        const qsizetype take = std::min<qsizetype>(pending_.size(), static_cast<qsizetype>(kBlockBytes));
        const QByteArray block = pending_.left(take);
        pending_.remove(0, take);
        if (onBlock_)
            onBlock_(reinterpret_cast<const std::uint8_t *>(block.constData()), static_cast<std::size_t>(block.size()));
        if (alive.expired() || !link_) return false;
    }
    return true;
}

void QtAudioInput::Close()
{
    poll_.stop();
    if (link_) link_->letGo = true;
    link_.reset();
    onBlock_ = nullptr;
    onEvent_ = nullptr;
    pending_.clear();
}

void QtAudioInput::stop()
{
    if (!link_) return;
    link_->letGo = true;
    {
        // The device thread reads what the device still holds and then lets go; a thread
        // that is stuck on the server is not waited for long.
        std::unique_lock lock(link_->mutex);
        if (link_->phase == InputPhase::Running)
            link_->changed.wait_for(lock, std::chrono::milliseconds(kLastBytesWaitMs),
                                    [this] { return link_->phase != InputPhase::Running; });
        pending_.append(link_->captured);
        link_->captured.clear();
    }
    // Bytes of a capture that was never reported open are dropped.
    if (!opened_ || Deliver(true)) Close();
}

}  // namespace sound
