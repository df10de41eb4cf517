#include "sound/audio/qt_audio_system.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <map>

#include "sound/sound_format.h"
#include "sound/wave_image.h"

namespace sound {

namespace {

std::atomic<bool> gShuttingDown{false};

QAudioFormat SoundFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

bool Usable(const QAudioDevice &device)
{
    return !device.isNull() && device.isFormatSupported(SoundFormat());
}

class QtAudioOutput final : public AudioOutput {
public:
    ~QtAudioOutput() override { stop(); }

    bool start(const SampleBytes &samples, std::function<void()> onFinished) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!Usable(device))
            return false;
        totalSamples_ = SampleCount(samples);
        buffer_.setData(QByteArray(reinterpret_cast<const char *>(samples.data()), static_cast<qsizetype>(samples.size())));
        buffer_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(device, SoundFormat());
        onFinished_ = std::move(onFinished);
        // Idle means the last bytes went to the server; the end is reported once they have played.
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this](QAudio::State state) {
            const bool ended = (state == QAudio::IdleState && buffer_.atEnd()) || state == QAudio::StoppedState;
            if (ended && !drainPoll_.isActive()) {
                drainClock_.start();
                drainPoll_.start(10);
            }
        });
        drainPoll_.callOnTimeout(&drainPoll_, [this] {
            const qint64 bufferedMs = sink_->bufferSize() * 1000 / kBytesPerSecond;
            if (positionSamples() + kSampleRate / 100 < totalSamples_ && drainClock_.elapsed() < bufferedMs + 500)
                return;
            drainPoll_.stop();
            // Deferred, so the handler may stop and delete this output's sink.
            QTimer::singleShot(0, &drainPoll_, [this, generation = generation_] {
                if (generation != generation_)
                    return;
                if (auto done = std::move(onFinished_)) {
                    onFinished_ = nullptr;
                    done();
                }
            });
        });
        sink_->start(&buffer_);
        if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
            stop();
            return false;
        }
        return true;
    }

    std::uint64_t positionSamples() const override
    {
        if (!sink_)
            return 0;
        const auto played = static_cast<std::uint64_t>(sink_->processedUSecs()) * kSampleRate / 1000000;
        return std::min<std::uint64_t>(played, totalSamples_);
    }

    void stop() override
    {
        ++generation_;
        onFinished_ = nullptr;
        drainPoll_.stop();
        QObject::disconnect(&drainPoll_, nullptr, nullptr, nullptr);
        if (sink_) {
            QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
            sink_->stop();
            sink_.reset();
        }
        buffer_.close();
        buffer_.setData(QByteArray());
    }

private:
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    std::function<void()> onFinished_;
    std::uint64_t totalSamples_ = 0;
    QTimer drainPoll_;
    QElapsedTimer drainClock_;
    int generation_ = 0;
};

class QtAudioInput final : public AudioInput {
public:
    ~QtAudioInput() override { stop(); }

    bool start(BlockHandler onBlock) override
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (!Usable(device))
            return false;
        source_ = std::make_unique<QAudioSource>(device, SoundFormat());
        source_->setBufferSize(static_cast<qsizetype>(kBlockBytes) * kBlockCount);
        io_ = source_->start();
        if (!io_ || source_->error() != QAudio::NoError) {
            source_.reset();
            io_ = nullptr;
            return false;
        }
        onBlock_ = std::move(onBlock);
        QObject::connect(io_, &QIODevice::readyRead, source_.get(), [this] { Drain(false); });
        return true;
    }

    void stop() override
    {
        if (!source_)
            return;
        if (io_)
            pending_.append(io_->readAll());
        source_->stop();
        source_.reset();
        io_ = nullptr;
        Drain(true);
        onBlock_ = nullptr;
    }

private:
    // Hands whole blocks on; the last, partly filled one only when the capture ends.
    void Drain(bool final)
    {
        if (io_)
            pending_.append(io_->readAll());
        while (pending_.size() >= static_cast<qsizetype>(kBlockBytes) || (final && !pending_.isEmpty())) {
            const qsizetype take = std::min<qsizetype>(pending_.size(), static_cast<qsizetype>(kBlockBytes));
            const QByteArray block = pending_.left(take);
            pending_.remove(0, take);
            if (onBlock_)
                onBlock_(reinterpret_cast<const std::uint8_t *>(block.constData()), static_cast<std::size_t>(block.size()));
        }
    }

    std::unique_ptr<QAudioSource> source_;
    QIODevice *io_ = nullptr;
    QByteArray pending_;
    BlockHandler onBlock_;
};

}  // namespace

std::unique_ptr<AudioOutput> QtAudioSystem::createOutput() { return std::make_unique<QtAudioOutput>(); }

std::unique_ptr<AudioInput> QtAudioSystem::createInput() { return std::make_unique<QtAudioInput>(); }

void QtAudioSystem::playImageBlocking(const std::vector<std::uint8_t> &waveImage)
{
    if (waveImage.size() <= kWaveHeaderBytes || gShuttingDown.load())
        return;
    const SampleBytes samples(waveImage.begin() + kWaveHeaderBytes, waveImage.end());
    QEventLoop loop;
    QtAudioOutput output;
    if (!output.start(samples, [&loop] { loop.quit(); }))
        return;
    // A device that stops consuming must not hold the caller forever.
    const auto lengthMs = static_cast<int>(samples.size() * 1000 / kBytesPerSecond);
    QTimer::singleShot(lengthMs + 3000, &loop, &QEventLoop::quit);
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&loop] {
        if (gShuttingDown.load())
            loop.quit();
    });
    cancelPoll.start(50);
    loop.exec();
    output.stop();
}

void QtAudioSystem::playFileAsync(const std::string &path)
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString file = QString::fromStdString(path);
    if (!app || !QFileInfo(file).isFile())
        return;
    // Sound effects live on the GUI thread; callers may be workers.
    QMetaObject::invokeMethod(app, [app, file] {
        static std::map<QString, QPointer<QSoundEffect>> effects;
        for (auto &[name, effect] : effects)
            if (effect && name != file)
                effect->stop();
        QPointer<QSoundEffect> &effect = effects[file];
        if (!effect) {
            effect = new QSoundEffect(app);
            effect->setSource(QUrl::fromLocalFile(file));
        }
        effect->stop();
        effect->play();
    });
}

void CancelBlockingPlays() { gShuttingDown = true; }

}  // namespace sound
