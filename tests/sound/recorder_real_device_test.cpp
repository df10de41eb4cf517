// The recorder panel on the real Qt Multimedia path, against a sound server of the test's
// own that is stopped (as when another program holds the device) or killed while in use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>

#include "panel_test_support.h"
#include "private_sound_server.h"
#include "resource_modules.h"
#include "recorder_control.h"
#include "sound_dialogs.h"
#include "play_sound.h"
#include "vfs_file.h"
#include "wave_image.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;
using namespace testfix;

namespace {

const QPoint kOnRecord(12, 15);

// Ticks every 5 ms and remembers the longest pause between two ticks: the event loop of a
// frozen window would show it.
class Heartbeat {
public:
    Heartbeat()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (clock_.isValid())
                longestGapMs_ = std::max(longestGapMs_, clock_.restart());
            else
                clock_.start();
        });
        timer_.start(5);
    }
    qint64 longestGapMs() const { return longestGapMs_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestGapMs_ = 0;
};

class RealDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt Multimedia keeps its first connection: one server, so one test, per process
        // (as CTest runs them).
        static int started = 0;
        if (started++ > 0) GTEST_SKIP() << "run one test of this suite per process";
        if (!server.Start()) GTEST_SKIP() << server.why().toStdString();
        std::filesystem::create_directories(dir.path() / "snd");
        SaveSoundFile(SoundFilePath(dir.withSlash(), 1, false), old);
        parent = std::make_unique<QWidget>();
        parent->resize(400, 80);
        parent->show();
        SetSoundMessageHandler([this](const QString &text) { messages.push_back(text); });
        rc = RecorderControl::Create(parent.get(), 20, 20, 342, dir.withSlash(), 1);
    }
    void TearDown() override
    {
        parent.reset();
        SetSoundMessageHandler(nullptr);
    }
    void HoldRecord() { Move(rc, kOnRecord), Press(rc, kOnRecord); }

    PrivateSoundServer server;
    testsupport::TempDir dir;
    const SampleBytes old = Ramp(4000);
    std::unique_ptr<QWidget> parent;
    RecorderControl *rc = nullptr;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(RealDeviceTest, StoppedServerNeitherFreezesRecordNorPlay)
{
    // First a recording that works, so the connection to the server is made.
    HoldRecord();
    ASSERT_TRUE(WaitUntil([&] { return rc->SoundBytes() > 4000 && rc->capturing(); }));
    Release(rc, kOnRecord);
    const SampleBytes recorded = rc->samples();

    server.Pause();
    Heartbeat heartbeat;
    // The message box that tells of it sounds too.
    std::filesystem::create_directories(dir.path() / "res");
    WriteFile((dir.path() / "res" / "0.wav").string(), BuildWaveImage(Ramp(5000)));
    SetInterfaceSoundFolder(dir.withSlash());
    PlayInterfaceSound(kit::InterfaceSound::Wrong);
    QElapsedTimer pressed;
    pressed.start();
    HoldRecord();
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }, 5000));
    RecordProperty("busy_message_after_ms", static_cast<int>(pressed.elapsed()));
    EXPECT_EQ(messages[0], "Sound device is being used by another application.");
    EXPECT_FALSE(rc->recording());
    EXPECT_EQ(rc->samples(), recorded);
    Release(rc, kOnRecord);

    rc->Play();
    EXPECT_TRUE(WaitUntil([&] { return !rc->cursorRunning(); }, 5000));
    EXPECT_EQ(rc->samples(), recorded);
    EXPECT_LT(heartbeat.longestGapMs(), 800);
    EXPECT_EQ(messages.size(), 1u);

    // Once the server answers again, so does the recorder.
    server.Resume();
    RunEvents(300);
    messages.clear();
    HoldRecord();
    EXPECT_TRUE(WaitUntil([&] { return rc->capturing() && rc->SoundBytes() > 4000; }, 5000));
    Release(rc, kOnRecord);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RealDeviceTest, ServerStoppedWhilePlayingEndsThePlayback)
{
    SaveSoundFile(SoundFilePath(dir.withSlash(), 2, false), Ramp(10 * 22050));  // longer than the wait below
    rc->LoadSound(2, false);
    rc->Play();
    ASSERT_TRUE(WaitUntil([&] { return rc->cursorX() > RecorderControl::kWaveX; }, 5000));
    server.Pause();
    Heartbeat heartbeat;
    // The cursor stands still, and after a while the sound counts as ended.
    EXPECT_TRUE(WaitUntil([&] { return !rc->cursorRunning(); }, 6000));
    EXPECT_LT(heartbeat.longestGapMs(), 800);
    EXPECT_TRUE(messages.empty());
    server.Resume();
}

TEST_F(RealDeviceTest, ServerKilledWhileRecordingEndsTheRecordingAndKeepsIt)
{
    HoldRecord();
    ASSERT_TRUE(WaitUntil([&] { return rc->capturing() && rc->SoundBytes() > 8000; }));
    server.Kill();
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }, 5000));
    EXPECT_EQ(messages[0], "The sound device stopped during the recording.");
    EXPECT_FALSE(rc->recording());
    EXPECT_GT(rc->SoundBytes(), 8000u);
    const SampleBytes kept = rc->samples();

    // Leaving the buttons, releasing, playing and closing the window touch no freed stream.
    Move(rc, QPoint(200, 15), true);
    Release(rc, QPoint(200, 15));
    rc->Play();
    RunEvents(200);
    EXPECT_EQ(rc->samples(), kept);
    EXPECT_EQ(messages.size(), 1u);
    parent.reset();
    RunEvents(50);
}

TEST_F(RealDeviceTest, ServerKilledWhilePlayingEndsThePlayback)
{
    rc->Play();
    ASSERT_TRUE(WaitUntil([&] { return rc->cursorX() > RecorderControl::kWaveX; }, 5000));
    server.Kill();
    EXPECT_TRUE(WaitUntil([&] { return !rc->cursorRunning(); }, 5000));
    EXPECT_TRUE(messages.empty());
    parent.reset();
    RunEvents(50);
}

int main(int argc, char **argv)
{
    return testfix::RunPanelTests(argc, argv);
}
