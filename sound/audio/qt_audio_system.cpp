/*
 * Connects the audio interface to Qt Multimedia. A wave image plays while a local event loop runs
 * until the output ends, and a file is passed to the application's thread, where one shared output
 * plays it. Both give way to the stop flag of the device threads, which CancelBlockingPlays
 * raises.
 */
#include "qt_audio_system.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "qt_audio_input.h"
#include "qt_audio_output.h"
#include "qt_device_thread.h"
#include "sound_format.h"
#include "wave_image.h"
#include "wave_import.h"

namespace sound {

std::unique_ptr<AudioOutput> QtAudioSystem::createOutput()
{
    return std::make_unique<QtAudioOutput>();
}

std::unique_ptr<AudioInput> QtAudioSystem::createInput()
{
    return std::make_unique<QtAudioInput>();
}

void QtAudioSystem::playImageBlocking(const std::vector<std::uint8_t> &waveImage)
{
    // The header is skipped by its fixed size without being read; an image no longer than that
    // holds no samples.
    if (waveImage.size() <= kWaveHeaderBytes || DeviceThreadsStopping()) return;
    const SampleBytes samples(waveImage.begin() + kWaveHeaderBytes, waveImage.end());
    QEventLoop loop;
    QtAudioOutput output;
    if (!output.start(samples, [&loop] { loop.quit(); })) return;
    // The output ends a sound that stands still; this is the last guard.
    const auto lengthMs = static_cast<int>(samples.size() * 1000 / kBytesPerSecond);
    // Allows for the sound's length plus the longest waits for opening and for a stall.
    QTimer::singleShot(lengthMs + kDeviceOpenTimeoutMs + kPlaybackStallMs, &loop, &QEventLoop::quit);
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&loop] {
        if (DeviceThreadsStopping()) loop.quit();
    });
    // The stop flag sends no signal, so it is polled.
    cancelPoll.start(50);
    loop.exec();
    output.stop();
}

void QtAudioSystem::playFileAsync(const std::string &path)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || !QFileInfo(QString::fromStdString(path)).isFile()) return;
    // Played on the GUI thread, one at a time; callers may be workers.
    QMetaObject::invokeMethod(app, [path] {
        // Starting again cuts off the file still playing, and an unreadable file silences it too.
        static QtAudioOutput *effect = new QtAudioOutput;  // kept for the program's life
        WaveImport sound = ReadWaveFile(path);
        if (sound.status == WaveImportStatus::Ok)
            effect->start(sound.samples, [] {});
        else
            effect->stop();
    });
}

void CancelBlockingPlays()
{
    // A wait of 0 raises the flag without giving the threads time to end.
    StopDeviceThreads(0);
}

}  // namespace sound
