/*
 * Runs each body on a detached thread and counts those still running, so that shutdown can wait a
 * limited time for them. Once raised, the stop flag is never lowered; the bodies have to poll it
 * themselves.
 */
#include "qt_device_thread.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sound_format.h"

namespace sound {

namespace {

std::mutex gMutex;
std::condition_variable gEnded;
int gRunning = 0;
std::atomic<bool> gStopping {false};

void StopAtShutdown()
{
    StopDeviceThreads(1000);
}

}  // namespace

QAudioFormat QtSoundFormat()
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

bool Usable(const QAudioDevice &device)
{
    return !device.isNull() && device.isFormatSupported(QtSoundFormat());
}

void RunOnDeviceThread(std::function<void()> body)
{
    static std::once_flag registered;
    // Without an application object the registration is left to a later call.
    if (QCoreApplication::instance()) std::call_once(registered, [] { qAddPostRoutine(StopAtShutdown); });
    {
        std::lock_guard lock(gMutex);
        // Counted before the thread exists, so a stop that follows at once still waits for it.
        ++gRunning;
    }
    std::thread([body = std::move(body)] {
        body();
        std::lock_guard lock(gMutex);
        --gRunning;
        gEnded.notify_all();
    }).detach();
}

bool DeviceThreadsStopping()
{
    return gStopping.load();
}

void StopDeviceThreads(int waitMs)
{
    // Raised before the wait, or the bodies would have no reason to end during it.
    gStopping = true;
    std::unique_lock lock(gMutex);
    // A thread still waiting on a server that does not answer is left behind.
    gEnded.wait_for(lock, std::chrono::milliseconds(waitMs), [] { return gRunning == 0; });
}

}  // namespace sound
