/*
 * Plays word recordings, on the calling thread or on a single worker thread, and starts interface
 * sounds from their files. A background call claims the busy flag, joins the finished worker and
 * starts a new one, which clears the flag after the sound and its pause. Shutdown cuts that short,
 * both when the Qt application ends and when the static player is destroyed.
 */
#include "play_sound.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio_system.h"
#include "qt_audio_system.h"
#include "sound_format.h"
#include "vfs_file.h"
#include "wave_image.h"

namespace sound {

// With play false only the stored count is read, giving the length without playing; an unreadable
// file gives 0 either way.
std::uint32_t PlayWordSound(const std::string &root, int wordId, bool play)
{
    const std::string path = SoundFilePath(root, wordId, false);
    if (!play) {
        const auto count = ReadSoundFileCount(path);
        return count ? LengthHundredths(*count) : 0;
    }
    const auto samples = ReadSoundFile(path);
    if (!samples) return 0;
    Audio().playImageBlocking(BuildWaveImage(*samples));
    return LengthHundredths(static_cast<std::uint32_t>(samples->size()));
}

namespace {

// One background sound at a time; the flag is taken by the caller so two quick calls
// cannot both start one.
struct BackgroundPlayer {
    std::atomic<bool> busy {false};
    std::mutex mutex;
    std::condition_variable wake;
    bool cancel = false;
    std::thread worker;

    void Join()
    {
        if (worker.joinable()) worker.join();
    }

    void Shutdown()
    {
        {
            // Set under the mutex so the worker cannot miss it between testing cancel and going to
            // sleep.
            std::lock_guard lock(mutex);
            cancel = true;
        }
        CancelBlockingPlays();
        wake.notify_all();
        Join();
        std::lock_guard lock(mutex);
        // Reset once the worker is gone, so a later sound gets its full pause again.
        cancel = false;
    }

    ~BackgroundPlayer() { Shutdown(); }
};

BackgroundPlayer &Background()
{
    static BackgroundPlayer player;
    return player;
}

void ShutdownBackgroundPlayer()
{
    Background().Shutdown();
}

}  // namespace

std::int32_t PlayWordSoundInBackground(const std::string &root, int wordId)
{
    const std::uint32_t length = PlayWordSound(root, wordId, false);
    BackgroundPlayer &player = Background();
    // The exchange lets one caller through; others get -1 until the worker clears the flag.
    if (player.busy.exchange(true)) return -1;
    // A finished thread stays joinable, and assigning over a joinable std::thread terminates the
    // program.
    player.Join();
    static std::once_flag registered;
    // Registered at most once, and only when an application exists; without one the static
    // destructor does the shutdown.
    if (QCoreApplication::instance()) std::call_once(registered, [] { qAddPostRoutine(ShutdownBackgroundPlayer); });
    // root and wordId are captured by copy because the worker outlives this call.
    player.worker = std::thread([&player, root, wordId] {
        const std::uint32_t played = PlayWordSound(root, wordId, true);
        // The trailing pause is the length in hundredths taken as milliseconds.
        std::unique_lock lock(player.mutex);
        player.wake.wait_for(lock, std::chrono::milliseconds(played), [&] { return player.cancel; });
        player.busy = false;
    });
    return static_cast<std::int32_t>(length);
}

bool BackgroundSoundBusy()
{
    return Background().busy.load();
}

void WaitForBackgroundSound()
{
    Background().Join();
}

namespace {
std::mutex gFolderMutex;
std::string gInterfaceFolder;
bool gFolderSet = false;
}  // namespace

void SetInterfaceSoundFolder(const std::string &folder)
{
    std::lock_guard lock(gFolderMutex);
    gInterfaceFolder = folder;
    gFolderSet = true;
}

std::string InterfaceSoundPath(kit::InterfaceSound sound)
{
    std::string folder;
    {
        std::lock_guard lock(gFolderMutex);
        if (gFolderSet)
            folder = gInterfaceFolder;
        else if (QCoreApplication::instance())
            folder = QCoreApplication::applicationDirPath().toStdString() + "/";
    }
    // No separator is added, so a set folder must end in a slash: "/data/" and sound 3 give
    // "/data/res/3.wav".
    return folder + "res/" + std::to_string(static_cast<int>(sound)) + ".wav";
}

void PlayInterfaceSound(kit::InterfaceSound sound)
{
    Audio().playFileAsync(InterfaceSoundPath(sound));
}

}  // namespace sound
