#pragma once
// Qt audio devices are opened and run on threads of their own: opening a stream on a sound
// server that does not answer (stopped, or its device held by another program) may wait
// without end, and only that thread may wait.
#include <QAudioDevice>
#include <QAudioFormat>
#include <functional>

namespace sound {

// The shared sound format as Qt describes it.
QAudioFormat QtSoundFormat();
// The device exists and takes the sound format.
bool Usable(const QAudioDevice &device);

// Runs body on a new thread of its own, which nobody waits for. The body creates a QEventLoop
// before any Qt audio object so that timers work there. At program shutdown the bodies are
// asked to end (DeviceThreadsStopping) and are given a moment to do so.
void RunOnDeviceThread(std::function<void()> body);
bool DeviceThreadsStopping();
// Asks every device thread to end and waits for them up to waitMs; called once at shutdown.
void StopDeviceThreads(int waitMs);

}  // namespace sound
