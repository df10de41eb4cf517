// Runs the real Qt Multimedia path against whatever sound server is reachable
// (CI starts PulseAudio with a null sink and a null source).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <thread>

#include "qt_audio_system.h"
#include <filesystem>

#include "play_sound.h"
#include "sound_format.h"
#include "vfs_file.h"
#include "temp_dir.h"
#include "wave_image.h"
#include "wave_fixtures.h"

using namespace sound;

namespace {

// False as well when pactl is not installed, crashes or takes longer than five seconds, since each
// of these fails one of the three conditions.
bool SoundServerReachable()
{
    QProcess pactl;
    pactl.start("pactl", {"info"});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// Keeps the event loop turning for at least ms milliseconds, so that callbacks delivered through
// it can arrive. The short sleep stops the loop from spinning when no events are waiting.
void RunEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test here touches a device
        // without a server.
        if (!SoundServerReachable())
            GTEST_SKIP() << "no PulseAudio server is reachable (pactl info failed); start one as scripts/test.sh does";
    }
    // Lives only as long as one test. A test that hands its address to SetAudioSystem must set
    // that back to nullptr before it ends.
    QtAudioSystem system;
};

}  // namespace

TEST_F(AudioDeviceTest, PlaybackPositionAdvancesAtTheSampleRate)
{
    auto output = system.createOutput();
    bool finished = false;
    ASSERT_TRUE(output->start(testfix::Ramp(kSampleRate), [&] { finished = true; }));
    // Trace the position until the end; a null sink may pause briefly while it starts,
    // so the rate is taken over the steadiest stretch of 300 ms.
    struct Mark {
        qint64 ns;
        std::uint64_t position;
    };
    std::vector<Mark> trace;
    QElapsedTimer clock;
    clock.start();
    // Takes a mark about every 10 ms. The ten second limit turns a lost end callback into a
    // failure instead of a hang.
    while (!finished && clock.elapsed() < 10000) {
        trace.push_back({clock.nsecsElapsed(), output->positionSamples()});
        RunEventsFor(10);
    }
    ASSERT_TRUE(finished) << "playback of one second never ended";
    double fastest = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        ASSERT_TRUE(i == 0 || trace[i].position >= trace[i - 1].position) << "position went backwards";
        for (std::size_t j = i + 1; j < trace.size(); ++j) {
            // Pairs each mark with the first one at least 300 ms later. At 22050 samples a second,
            // 6615 samples over 300,000,000 ns give 6615 * 1e9 / 3e8 = 22050. Keeping the fastest
            // stretch means a pause at the start lowers some rates but not the result.
            if (trace[j].ns - trace[i].ns >= 300'000'000) {
                const double rate = static_cast<double>(trace[j].position - trace[i].position) * 1e9 /
                                    static_cast<double>(trace[j].ns - trace[i].ns);
                fastest = std::max(fastest, rate);
                break;
            }
        }
    }
    EXPECT_GT(fastest, kSampleRate * 0.5);
    EXPECT_LT(fastest, kSampleRate * 2.0);
    // The last mark is taken before the end is noticed, so it may fall short of the full second;
    // four fifths of it is enough.
    EXPECT_GT(trace.back().position, static_cast<std::uint64_t>(kSampleRate * 0.8));
    // The second stop checks that stopping an output already stopped does no harm and leaves the
    // position at zero.
    output->stop();
    output->stop();
    EXPECT_EQ(output->positionSamples(), 0u);
}

TEST_F(AudioDeviceTest, CaptureDeliversAboutOneSecondOfBytesPerSecond)
{
    auto input = system.createInput();
    std::size_t bytes = 0;
    std::size_t oversized = 0;
    ASSERT_TRUE(input->start(
        [&](const std::uint8_t *, std::size_t n) {
            bytes += n;
            // Counted here and checked after the capture, so that one block over the limit fails
            // the test whenever it came.
            if (n > AudioInput::kBlockBytes) ++oversized;
        },
        [](AudioInput::Event) {}));
    // A null source hands over its whole configured latency at once when capture starts;
    // count one second of steady capture after that.
    RunEventsFor(500);
    const std::size_t before = bytes;
    RunEventsFor(1000);
    const std::size_t oneSecond = bytes - before;
    input->stop();
    EXPECT_GT(oneSecond, kBytesPerSecond / 2);
    EXPECT_LT(oneSecond, kBytesPerSecond * 2);
    EXPECT_EQ(oversized, 0u);
    const std::size_t after = bytes;
    // Gives blocks still queued at the stop a chance to arrive, which would change the count.
    RunEventsFor(100);
    EXPECT_EQ(bytes, after);  // nothing arrives once stopped
}

TEST_F(AudioDeviceTest, BlockingPlayReturnsOnceTheSoundHasEnded)
{
    // There is nothing to compare: the test passes when both calls return. The second image holds
    // no samples, so an empty sound must not wait for an end that never comes.
    system.playImageBlocking(BuildWaveImage(testfix::Ramp(kSampleRate / 4)));
    system.playImageBlocking(BuildWaveImage({}));
}

TEST_F(AudioDeviceTest, BackgroundWordSoundPlaysOnItsWorkerThread)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "snd");
    ASSERT_TRUE(SaveSoundFile(SoundFilePath(dir.withSlash(), 1, false), testfix::Ramp(kSampleRate / 5)));
    SetAudioSystem(&system);
    // A fifth of a second is 20 hundredths. The second call follows at once, while the first sound
    // is still playing, and is refused with -1.
    EXPECT_EQ(PlayWordSoundInBackground(dir.withSlash(), 1), 20);
    EXPECT_EQ(PlayWordSoundInBackground(dir.withSlash(), 1), -1);
    // The worker uses the audio system, so it must be done before that is taken away and the
    // fixture destroys it.
    WaitForBackgroundSound();
    EXPECT_FALSE(BackgroundSoundBusy());
    SetAudioSystem(nullptr);
}

namespace {
// Any stream on the server counts, not just this program's. If pactl fails there is no output, and
// the answer is false.
bool SinkInputPresent()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sink-inputs"});
    return pactl.waitForFinished(5000) && !pactl.readAllStandardOutput().trimmed().isEmpty();
}
}  // namespace

TEST_F(AudioDeviceTest, InterfaceSoundFromAWorkerThreadReachesTheServer)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "res");
    // The sound lasts a full second so that polling, which starts a pactl process each round, can
    // catch it while it plays.
    testfix::WriteFile((dir.path() / "res" / "7.wav").string(), BuildWaveImage(testfix::Ramp(kSampleRate)));
    SetInterfaceSoundFolder(dir.withSlash());
    SetAudioSystem(&system);
    std::thread worker([] { PlayInterfaceSound(kit::InterfaceSound::Correct); });
    // The worker has ended before polling begins, so the sound has to go on without the thread
    // that asked for it.
    worker.join();
    QElapsedTimer clock;
    clock.start();
    bool heard = false;
    while (!heard && clock.elapsed() < 5000) {
        RunEventsFor(50);
        heard = SinkInputPresent();
    }
    EXPECT_TRUE(heard) << "no stream reached the sound server";
    PlayInterfaceSound(kit::InterfaceSound::Wrong);  // missing file: silent
    RunEventsFor(50);
    SetAudioSystem(nullptr);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
