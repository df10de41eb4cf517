/*
 * Checks word and interface sounds against a fake audio system that records what it is asked to
 * play, so no device is needed. Recordings are written to a temporary folder, played by id, and
 * the returned length is compared with the number of samples. Background plays can be held open in
 * the fake, which makes the busy state last as long as a test needs it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "fake_audio_system.h"
#include "play_sound.h"
#include "vfs_file.h"
#include "wave_image.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;

class PlaySoundTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir.path() / "snd"); }
    void TearDown() override
    {
        // The hold is lifted before waiting; a test that failed while holding would otherwise
        // leave the worker blocked and this wait without an end.
        audio.holdBlockingPlays(false);
        WaitForBackgroundSound();
    }
    std::string Root() const { return dir.withSlash(); }
    SampleBytes Record(int id, std::size_t samples)
    {
        SampleBytes bytes = testfix::Ramp(samples);
        SaveSoundFile(SoundFilePath(Root(), id, false), bytes);
        return bytes;
    }

    testsupport::TempDir dir;
    FakeAudioSystem audio;
};

TEST_F(PlaySoundTest, PlaysTheWaveImageAndReturnsHundredths)
{
    const SampleBytes bytes = Record(5, 22050);
    // With false only the length comes back, 22050 samples being 100 hundredths, and nothing is
    // played.
    EXPECT_EQ(PlayWordSound(Root(), 5, false), 100u);
    EXPECT_TRUE(audio.blockingPlays().empty());
    EXPECT_EQ(PlayWordSound(Root(), 5, true), 100u);
    ASSERT_EQ(audio.blockingPlays().size(), 1u);
    EXPECT_EQ(audio.blockingPlays()[0], BuildWaveImage(bytes));
}

TEST_F(PlaySoundTest, WordWithoutRecordingPlaysNothing)
{
    EXPECT_EQ(PlayWordSound(Root(), 9, true), 0u);
    EXPECT_TRUE(audio.blockingPlays().empty());
}

TEST_F(PlaySoundTest, NoDeviceStillReturnsTheLength)
{
    Record(5, 22050);
    audio.setDeviceAvailable(false);
    EXPECT_EQ(PlayWordSound(Root(), 5, true), 100u);
}

TEST_F(PlaySoundTest, SecondBackgroundSoundIsRefusedWhileTheFirstPlays)
{
    Record(1, 2205);
    Record(2, 4410);
    audio.holdBlockingPlays(true);
    EXPECT_EQ(PlayWordSoundInBackground(Root(), 1), 10);
    // Waits until the worker has reached the fake, so the busy check does not depend on thread
    // timing.
    audio.waitForBlockingPlays(1);
    EXPECT_TRUE(BackgroundSoundBusy());
    EXPECT_EQ(PlayWordSoundInBackground(Root(), 2), -1);
    audio.holdBlockingPlays(false);
    WaitForBackgroundSound();
    EXPECT_FALSE(BackgroundSoundBusy());
    EXPECT_EQ(PlayWordSoundInBackground(Root(), 2), 20);
    WaitForBackgroundSound();
    ASSERT_EQ(audio.blockingPlays().size(), 2u);
    // The refused call left no play behind, so the second entry is the later one: a 44 byte header
    // and 4410 samples of two bytes.
    EXPECT_EQ(audio.blockingPlays()[1].size(), 44u + 8820u);
}

TEST_F(PlaySoundTest, InterfaceSoundsComeFromTheStartFolder)
{
    SetInterfaceSoundFolder("/start/");
    EXPECT_EQ(InterfaceSoundPath(kit::InterfaceSound::Correct), "/start/res/7.wav");
    PlayInterfaceSound(kit::InterfaceSound::Correct);
    PlayInterfaceSound(kit::InterfaceSound::Wrong);
    EXPECT_EQ(audio.filePlays(), (std::vector<std::string> {"/start/res/7.wav", "/start/res/0.wav"}));
}
