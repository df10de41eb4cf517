/*
 * Drives a recorder panel with simulated mouse input against a fake audio system, whose clock,
 * microphone data and availability the tests set by hand. The fixture gives each test a temporary
 * sound folder, a parent window and captured messages; a test then creates a panel, acts on it and
 * checks its samples, button states, painted pixels and what reached the audio side. Device time
 * passes only when a test advances it, while the panel's own timers run in real time, so checks
 * that depend on them wait on the event loop. The mouse must be moved over a button before it is
 * pressed, as the tests do throughout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "resource_modules.h"
#include "temp_dir.h"
#include <filesystem>

#include "panel_test_support.h"
#include "sound/audio/fake_audio_system.h"
#include "sound/panels/recorder_control.h"
#include "sound/panels/recorder_options.h"
#include "sound/panels/sound_dialogs.h"
#include "sound/play_sound.h"
#include "sound/vfs_file.h"
#include "sound/wave_image.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;
using namespace testfix;

namespace {

// Positions are in panel coordinates. The waveform covers x 42 to 331 and y 8 to 30, so the third
// point lies on the waveform, away from both buttons.
const QPoint kOnRecord(12, 15);
const QPoint kOnPlay(28, 15);
const QPoint kOffButtons(200, 15);

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "snd");
        parent = std::make_unique<QWidget>();
        parent->resize(400, 120);
        parent->show();
        // Both handlers capture this fixture, which is why TearDown has to replace them before the
        // fixture is destroyed.
        SetSoundMessageHandler([this](const QString &text) { messages.push_back(text); });
        // The member is read at the time of the call, so a test can change the choice between two
        // loads.
        SetWaveFileChooser([this] { return chosenFile; });
    }
    void TearDown() override
    {
        // Panels are children of this window and go with it, while the message handler and the
        // fake audio system are still there for anything they do on the way out.
        parent.reset();
        SetSoundMessageHandler(nullptr);
        SetWaveFileChooser(nullptr);
    }
    std::string Root() const { return dir.withSlash(); }
    SampleBytes StoreRecording(int id, std::size_t samples)
    {
        // The count is in 16-bit samples, so the returned buffer holds twice as many bytes. It is
        // the same data that was saved, ready to compare with what a panel loads.
        SampleBytes bytes = Ramp(samples);
        SaveSoundFile(SoundFilePath(Root(), id, false), bytes);
        return bytes;
    }
    // A 342-wide panel: a 290-pixel waveform, as in the add and edit word window.
    RecorderControl *Panel(int wordId = -1)
    {
        // The parent window owns the panel. The returned pointer is good until the parent is reset
        // or the panel's Destroy is called. With the default id the panel starts without a
        // recording.
        return RecorderControl::Create(parent.get(), 20, 20, 342, Root(), wordId);
    }
    std::string WriteWave(const std::vector<std::uint8_t> &bytes)
    {
        // The counter gives each file of a test its own name: in1.wav, then in2.wav.
        const auto path = (dir.path() / ("in" + std::to_string(++files) + ".wav")).string();
        WriteFile(path, bytes);
        return path;
    }

    // Members are destroyed in reverse order, so the folder and the audio system outlive the
    // window and its panels even if TearDown did not reset it.
    testsupport::TempDir dir;
    FakeAudioSystem audio;
    std::unique_ptr<QWidget> parent;
    std::vector<QString> messages;
    QString chosenFile;
    int files = 0;
};

// Counts exact matches of the colour, ignoring alpha, so blended edge pixels are left out. The
// area must lie within the image.
int CountPixels(const QImage &image, QRect area, QRgb colour)
{
    int n = 0;
    // QRect's bottom and right are inclusive: an area with top 8 and height 23 ends at row 30,
    // hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Antialiased text blends into the background: count pixels clearly tinted blue.
int CountBluish(const QImage &image, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue has to lead both other channels by more than 60: (100, 100, 161) counts, (100,
            // 100, 160) does not. The alpha test leaves out fully transparent pixels.
            n += c.alpha() > 0 && c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
        }
    return n;
}

}  // namespace

TEST_F(RecorderTest, CreateLoadsTheWordAndDrawsItsWaveform)
{
    const SampleBytes bytes = StoreRecording(4, 2900);
    RecorderControl *rc = Panel(4);
    EXPECT_EQ(rc->objectName(), "RC");
    EXPECT_EQ(rc->size(), QSize(342, 39));
    // The panel's 342 pixels less 42 for the buttons on the left and 10 on the right leave 290.
    // With 2900 samples that gives exactly 10 samples a pixel.
    EXPECT_EQ(rc->waveformWidth(), 290);
    EXPECT_EQ(rc->samples(), bytes);
    EXPECT_EQ(rc->samplesPerPixel(), 10);
    const QImage shot = rc->grab().toImage();
    EXPECT_GT(CountPixels(shot, QRect(42, 8, 290, 23), qRgb(0, 0, 192)), 100);
}

TEST_F(RecorderTest, PlayReturnsTheEstimateAndFollowsTheDevice)
{
    StoreRecording(1, 22050);
    RecorderControl *rc = Panel(1);
    // 22050 / 290 is 76.03, rounded up to 77 so that the whole second of sound fits.
    EXPECT_EQ(rc->samplesPerPixel(), 77);
    // The estimate is the byte count over 64, rounded down: 44100 / 64 = 689. It is shorter than
    // the 1000 ms the sound really lasts, so the button and the cursor end independently.
    EXPECT_EQ(rc->Play(), 689u);
    EXPECT_TRUE(rc->playing());
    EXPECT_EQ(rc->playState(), kit::PressState::Pressed);
    EXPECT_TRUE(rc->cursorRunning());
    EXPECT_EQ(audio.playingOutputs(), 1);

    audio.advance(500);  // 11025 samples
    // The cursor follows the device from the event loop, so its position has to be waited for.
    // 11025 / 77 is 143, which puts it at x = 185.
    ASSERT_TRUE(WaitUntil([&] { return rc->cursorX() == 42 + 11025 / 77; }));
    const QImage shot = rc->grab().toImage();
    // The cursor is one pixel wide and as tall as the waveform, so all 23 pixels of its column
    // must be pure red.
    EXPECT_EQ(CountPixels(shot, QRect(rc->cursorX(), 8, 1, 23), qRgb(255, 0, 0)), 23);

    // Mouse movement is ignored while the Play button shows playing.
    Move(rc, kOnRecord);
    EXPECT_EQ(rc->recordState(), kit::PressState::Normal);

    audio.advance(600);  // past the end: the device reports it and the panel stops
    // Checked without running the event loop: the panel has to react within the device's own end
    // report.
    EXPECT_FALSE(rc->cursorRunning());
    EXPECT_EQ(audio.playingOutputs(), 0);
    EXPECT_EQ(CountPixels(rc->grab().toImage(), QRect(42, 8, 290, 23), qRgb(255, 0, 0)), 0);
    // The Play button goes idle on its own timer of N / 64 ms.
    ASSERT_TRUE(WaitUntil([&] { return !rc->playing(); }));
    EXPECT_EQ(rc->playState(), kit::PressState::Normal);
}

TEST_F(RecorderTest, TinyAndEmptyRecordings)
{
    RecorderControl *rc = Panel();
    EXPECT_EQ(rc->Play(), 0u);
    EXPECT_TRUE(audio.startedPlaybacks().empty());

    // 63 bytes: played, but too short for the Play button's playing look.
    std::vector<std::uint8_t> file {63, 0, 0, 0};
    // The file is a four-byte length, lowest byte first, followed by the data. Resizing keeps the
    // length 63 and fills the 63 bytes after it with 9.
    file.resize(4 + 63, 9);
    WriteFile(SoundFilePath(Root(), 2, false), file);
    rc->LoadSound(2, false);
    EXPECT_EQ(rc->SoundBytes(), 63u);
    // The scale never drops below one sample a pixel, however short the recording.
    EXPECT_EQ(rc->samplesPerPixel(), 1);
    // 63 / 64 rounds down to 0, the same result as for an empty panel. A zero here therefore does
    // not mean that nothing was played, as the count of started playbacks shows.
    EXPECT_EQ(rc->Play(), 0u);
    EXPECT_FALSE(rc->playing());
    EXPECT_EQ(rc->playState(), kit::PressState::Normal);
    EXPECT_EQ(audio.startedPlaybacks().size(), 1u);
    // Clicked, it plays again without the pressed look.
    Click(rc, kOnPlay);
    EXPECT_EQ(audio.startedPlaybacks().size(), 2u);
    // The mouse still rests on the button after the click, so it goes back to hovered rather than
    // normal.
    EXPECT_EQ(rc->playState(), kit::PressState::Hovered);
}

TEST_F(RecorderTest, StopIsSafeAnyNumberOfTimes)
{
    StoreRecording(1, 5000);
    RecorderControl *rc = Panel(1);
    // Stopping before anything was played must be harmless, as must the second stop further down.
    rc->Stop();
    rc->Play();
    rc->Stop();
    EXPECT_FALSE(rc->cursorRunning());
    EXPECT_EQ(audio.playingOutputs(), 0);
    rc->Stop();
    EXPECT_EQ(audio.playingOutputs(), 0);
}

TEST_F(RecorderTest, LoadingNothingWhilePlayingEmptiesThePanel)
{
    StoreRecording(1, 22050);
    RecorderControl *rc = Panel(1);
    rc->Play();
    // Loading has to stop the running playback before the samples are replaced, and an id of -1
    // leaves the panel with none.
    rc->LoadSound(-1, false);
    EXPECT_EQ(audio.playingOutputs(), 0);
    EXPECT_FALSE(rc->cursorRunning());
    EXPECT_EQ(rc->SoundBytes(), 0u);
    EXPECT_EQ(rc->playState(), kit::PressState::Normal);
    EXPECT_EQ(rc->recordState(), kit::PressState::Normal);
    EXPECT_EQ(CountPixels(rc->grab().toImage(), QRect(42, 8, 290, 23), qRgb(0, 0, 192)), 0);
}

TEST_F(RecorderTest, NoDeviceStillEndsThePlayLook)
{
    StoreRecording(1, 2205);
    RecorderControl *rc = Panel(1);
    audio.setDeviceAvailable(false);
    // The estimate comes from the recording's size alone, so it is returned even though no device
    // opens: 4410 / 64 = 68.
    EXPECT_EQ(rc->Play(), 68u);
    EXPECT_TRUE(rc->playing());
    EXPECT_FALSE(rc->cursorRunning());
    // No device will report an end here, so only the button's own timer can bring it back to
    // normal.
    ASSERT_TRUE(WaitUntil([&] { return !rc->playing(); }));
    EXPECT_EQ(rc->playState(), kit::PressState::Normal);
}

TEST_F(RecorderTest, PressAndHoldRecordsWithTheGrowingWaveform)
{
    RecorderControl *rc = Panel();
    Move(rc, kOnRecord);
    EXPECT_EQ(rc->recordState(), kit::PressState::Hovered);
    Press(rc, kOnRecord);
    ASSERT_TRUE(rc->recording());
    EXPECT_EQ(rc->recordState(), kit::PressState::Pressed);
    EXPECT_TRUE(audio.capturing());

    const SampleBytes sound = Ramp(1536 + 300);
    // Takes sample positions and doubles them into byte offsets.
    auto part = [&](std::size_t from, std::size_t to) {
        return SampleBytes(sound.begin() + 2 * from, sound.begin() + 2 * to);
    };
    // Blocks of 512 samples: two stay within the 290-pixel waveform at 5 samples a pixel ...
    audio.feed(part(0, 1024));
    // 1024 samples at 5 a pixel reach about x = 204. The next 512 would reach 307, past the 290
    // pixels, which is what forces the change of scale below.
    EXPECT_EQ(rc->SoundBytes(), 2048u);
    EXPECT_EQ(rc->samplesPerPixel(), 5);
    // ... the third runs past the edge: the display clears and continues at 10.
    audio.feed(part(1024, 1536));
    EXPECT_EQ(rc->samplesPerPixel(), 10);
    audio.feed(part(1536, 1836));  // less than a block: held by the device for now
    EXPECT_EQ(rc->SoundBytes(), 3072u);

    // Moving within the button keeps recording; releasing stops and keeps the last part block.
    Move(rc, kOnRecord + QPoint(3, 2), true);
    EXPECT_EQ(rc->recordState(), kit::PressState::Pressed);
    EXPECT_TRUE(rc->recording());
    Release(rc, kOnRecord + QPoint(3, 2));
    EXPECT_FALSE(rc->recording());
    EXPECT_FALSE(audio.capturing());
    EXPECT_EQ(rc->recordState(), kit::PressState::Hovered);
    // 1836 samples in all: three blocks and the 300 that arrive at release. Rescaling the display
    // must neither drop nor repeat any of them.
    EXPECT_EQ(rc->samples(), sound);
}

TEST_F(RecorderTest, LeavingBothButtonsStopsTheRecording)
{
    RecorderControl *rc = Panel();
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    audio.feed(Ramp(600));
    // 600 samples are one block of 512 and 88 more. Leaving the button has to collect those 88 as
    // a release would, giving 1200 bytes, though no release follows.
    Move(rc, kOffButtons, true);
    EXPECT_FALSE(rc->recording());
    EXPECT_EQ(rc->recordState(), kit::PressState::Normal);
    EXPECT_EQ(rc->SoundBytes(), 1200u);
}

TEST_F(RecorderTest, BusyDeviceShowsTheMessageAndKeepsTheRecording)
{
    const SampleBytes bytes = StoreRecording(3, 4000);
    RecorderControl *rc = Panel(3);
    // Taken away only after the panel has loaded its recording, so that a failed start has
    // something to lose.
    audio.setDeviceAvailable(false);
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    EXPECT_FALSE(rc->recording());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Sound device is being used by another application.");
    EXPECT_EQ(rc->samples(), bytes);
    // The release belongs to a press that never started a recording, so it must have nothing to
    // finish.
    Release(rc, kOnRecord);
    EXPECT_FALSE(rc->recording());
}

TEST_F(RecorderTest, RecordingNotAllowedIgnoresRecord)
{
    RecorderControl *rc = Panel();
    rc->SetRecordEnabled(false);
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    EXPECT_FALSE(rc->recording());
    EXPECT_FALSE(audio.capturing());
    Release(rc, kOnRecord);
    // The disabled frame shows instead of the hot one.
    rc->SetRecordEnabled(true);
    // No mouse event comes between enabling and this check: the hover is tracked even while
    // recording is disabled, and shows as soon as it is allowed.
    EXPECT_EQ(rc->recordState(), kit::PressState::Hovered);
}

TEST_F(RecorderTest, LoadFileFindsDataAfterAnExtraChunkAndRejectsStereo)
{
    RecorderControl *rc = Panel();
    const SampleBytes samples = Ramp(800);
    // The additional chunk stands before the sample data, so a loader that assumed a fixed header
    // size would read the wrong bytes.
    chosenFile = QString::fromStdString(WriteWave(WaveFile(samples, 22050, 1, 16, ListChunk(30))));
    rc->LoadFile();
    EXPECT_EQ(rc->samples(), samples);
    EXPECT_TRUE(messages.empty());

    chosenFile = QString::fromStdString(WriteWave(WaveFile(Ramp(50), 22050, 2)));
    rc->LoadFile();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Incompatible WAVE file format.\n\nImported WAVE files must be: 22050MHz, 16 bit and Mono.");
    // A rejected file must leave the recording loaded before it untouched.
    EXPECT_EQ(rc->samples(), samples);

    chosenFile.clear();  // cancelled
    rc->LoadFile();
    EXPECT_EQ(rc->samples(), samples);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RecorderTest, OptionsStripExpandsRunsAnItemAndFolds)
{
    const SampleBytes bytes = StoreRecording(6, 400);
    RecorderControl *rc = Panel(6);
    rc->ShowOptions(true);
    RecorderOptions *strip = rc->optionsStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->objectName(), "ROC");
    // The strip is placed in the parent window's coordinates, not the panel's: 10 pixels in from
    // the panel's left edge at 20, and directly below it at 20 + 39 = 59.
    EXPECT_EQ(strip->geometry(), QRect(30, 59, 57, 12));

    const QRect options(0, 0, 57, 12);
    // The skin has some blue of its own, so the hovered look is compared with this count instead
    // of with zero.
    const int restingBlue = CountBluish(strip->surface().toImage(), options);
    Move(strip, {10, 5});
    EXPECT_EQ(strip->state(), RecorderOptions::kHot);
    EXPECT_GT(CountBluish(strip->surface().toImage(), options), restingBlue + 10);  // "Options >>" in blue
    Press(strip, {10, 5});
    Release(strip, {10, 5});
    EXPECT_EQ(strip->state(), RecorderOptions::kExpanded);
    EXPECT_EQ(strip->width(), 268);

    Move(strip, {140, 5});
    EXPECT_EQ(strip->state(), RecorderOptions::kNormaliseItem);
    const QImage look = strip->grab().toImage();
    EXPECT_GT(CountBluish(look, QRect(136, 0, 76, 12)), 0);  // the item under the mouse
    // The neighbouring item covers x 55 to 126 and must not be highlighted as well. The gap up to
    // 136 is where the next move goes.
    EXPECT_EQ(CountBluish(look, QRect(55, 0, 72, 12)), 0);
    Move(strip, {133, 5});  // between items: the state stays
    EXPECT_EQ(strip->state(), RecorderOptions::kNormaliseItem);
    Press(strip, {140, 5});
    Release(strip, {140, 5});
    EXPECT_EQ(strip->state(), RecorderOptions::kCollapsed);
    EXPECT_EQ(strip->width(), 57);
    SampleBytes normalised = bytes;
    // The expected result comes from applying the same function to a copy, so this checks that the
    // item runs it on the panel's samples, not the arithmetic itself.
    NormaliseVolume(normalised);
    EXPECT_EQ(rc->samples(), normalised);

    // Leaving the strip folds it.
    Click(strip, {10, 5});
    Leave(strip);
    EXPECT_EQ(strip->state(), RecorderOptions::kCollapsed);
    EXPECT_EQ(strip->width(), 57);

    rc->ShowOptions(false);
    EXPECT_EQ(rc->optionsStrip(), nullptr);
}

TEST_F(RecorderTest, DeleteRecordingEmptiesMemoryButNotTheFile)
{
    const SampleBytes bytes = StoreRecording(6, 400);
    RecorderControl *rc = Panel(6);
    rc->ShowOptions(true);
    RecorderOptions *strip = rc->optionsStrip();
    Click(strip, {10, 5});
    Move(strip, {60, 5});
    EXPECT_EQ(strip->state(), RecorderOptions::kDeleteItem);
    Press(strip, {60, 5});
    Release(strip, {60, 5});
    EXPECT_EQ(rc->SoundBytes(), 0u);
    EXPECT_EQ(ReadSoundFile(SoundFilePath(Root(), 6, false)), bytes);
    // Nothing to save now: the file on disk stays as it was.
    EXPECT_EQ(rc->SaveSound(SoundFilePath(Root(), 6, false)), 0);
    EXPECT_EQ(ReadSoundFile(SoundFilePath(Root(), 6, false)), bytes);
}

TEST_F(RecorderTest, RecordingSavedAndPlayedBackRoundTripsExactly)
{
    RecorderControl *rc = Panel();
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    const SampleBytes sound = Ramp(3000);
    // Five whole blocks of 512 and 440 samples over, so the round trip includes a part block.
    audio.feed(sound);
    Release(rc, kOnRecord);
    ASSERT_EQ(rc->samples(), sound);

    const std::string path = SoundFilePath(Root(), 12, false);
    EXPECT_EQ(rc->SaveSound(path), 1);
    EXPECT_EQ(PlayWordSound(Root(), 12, true), 13u);
    ASSERT_EQ(audio.blockingPlays().size(), 1u);
    // This path hands over a complete wave image, header included, whereas the panel's own Play
    // below passes the bare samples.
    EXPECT_EQ(audio.blockingPlays()[0], BuildWaveImage(sound));

    RecorderControl *again = Panel(12);
    EXPECT_EQ(again->samples(), sound);
    again->Play();
    EXPECT_EQ(audio.startedPlaybacks().back(), sound);
}

TEST_F(RecorderTest, ClosingThePanelWhilePlayingOrRecording)
{
    StoreRecording(1, 22050);
    RecorderControl *playingPanel = Panel(1);
    playingPanel->ShowOptions(true);
    playingPanel->Play();
    // A second, narrower panel under the first, so that closing the window meets a playback and a
    // recording at once.
    RecorderControl *recordingPanel = RecorderControl::Create(parent.get(), 20, 70, 200, Root(), -1);
    Move(recordingPanel, kOnRecord);
    Press(recordingPanel, kOnRecord);
    ASSERT_TRUE(audio.capturing());
    parent.reset();  // the window closes with both panels busy
    EXPECT_EQ(audio.playingOutputs(), 0);
    EXPECT_FALSE(audio.capturing());
    // Runs the fake clock past the end of the one-second sound. A callback left registered would
    // now reach a deleted panel.
    audio.advance(2000);

    parent = std::make_unique<QWidget>();
    RecorderControl *rc = Panel(1);
    rc->Play();
    rc->Destroy();
    EXPECT_EQ(audio.playingOutputs(), 0);
    // Gives events and timers still pending after Destroy the chance to arrive.
    RunEvents(20);
}

TEST_F(RecorderTest, DeviceLostDuringRecordingKeepsWhatCameAndSaysSoOnce)
{
    RecorderControl *rc = Panel();
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    const SampleBytes sound = Ramp(1300);  // two whole blocks and a part
    audio.feed(sound);
    audio.loseDevices();
    EXPECT_FALSE(rc->recording());
    // The 276 samples beyond the two blocks must be collected even though the device is gone.
    EXPECT_EQ(rc->samples(), sound);
    EXPECT_EQ(rc->recordState(), kit::PressState::Hovered);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The sound device stopped during the recording.");
    EXPECT_GT(CountPixels(rc->grab().toImage(), QRect(42, 8, 290, 23), qRgb(0, 0, 192)), 50);

    // The mouse was still held when the device went away. Neither this release nor leaving the
    // button may end the recording a second time and repeat the message.
    Release(rc, kOnRecord);
    Move(rc, kOffButtons);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(rc->samples(), sound);
    // The next press records again.
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    EXPECT_TRUE(audio.capturing());
    Release(rc, kOnRecord);
}

TEST_F(RecorderTest, DeviceLostDuringPlaybackEndsIt)
{
    StoreRecording(1, 22050);
    RecorderControl *rc = Panel(1);
    rc->Play();
    audio.advance(300);
    audio.loseDevices();
    EXPECT_FALSE(rc->cursorRunning());
    EXPECT_EQ(audio.playingOutputs(), 0);
    EXPECT_TRUE(messages.empty());
    // The cursor stops with the device, but the button keeps its look until its own timer runs
    // out.
    ASSERT_TRUE(WaitUntil([&] { return !rc->playing(); }));
    EXPECT_EQ(rc->playState(), kit::PressState::Normal);
}

TEST_F(RecorderTest, DeviceThatDoesNotOpenInTimeLeavesTheRecordingAndTheWindowAlone)
{
    const SampleBytes bytes = StoreRecording(3, 4000);
    RecorderControl *rc = Panel(3);
    const QImage before = rc->grab().toImage();
    // From here on, each attempt to open the device stays pending until answerOpens decides it.
    audio.holdOpens(true);

    // The press returns while the device is still opening; the window goes on working.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(5);
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    // recording() is true from the press on, capturing() only once the device has opened. In
    // between, the old samples have to stay, since the opening may still fail.
    EXPECT_TRUE(rc->recording());
    EXPECT_FALSE(rc->capturing());
    EXPECT_TRUE(WaitUntil([&] { return ticks > 3; }));
    EXPECT_FALSE(rc->capturing());
    EXPECT_EQ(rc->samples(), bytes);

    audio.answerOpens(false);
    EXPECT_FALSE(rc->recording());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Sound device is being used by another application.");
    EXPECT_EQ(rc->samples(), bytes);
    Release(rc, kOnRecord);
    // Only the waveform is compared, because the mouse now rests on a button that was not hovered
    // in the first picture.
    EXPECT_EQ(rc->grab().toImage().copy(42, 8, 290, 23), before.copy(42, 8, 290, 23));

    // Let go before the device opened: nothing recorded, nothing said, and a late opening
    // changes nothing.
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    Release(rc, kOnRecord);
    // The opening succeeds after the button was let go, so the answer has to be discarded, not
    // start a recording nobody is holding.
    audio.answerOpens(true);
    EXPECT_FALSE(audio.capturing());
    EXPECT_EQ(rc->samples(), bytes);
    EXPECT_EQ(messages.size(), 1u);

    // Opened late but while held: the new recording replaces the old one from then on.
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    audio.answerOpens(true);
    EXPECT_TRUE(rc->capturing());
    const SampleBytes sound = Ramp(700);
    audio.feed(sound);
    Release(rc, kOnRecord);
    EXPECT_EQ(rc->samples(), sound);

    // Play on a device that never opens ends like a finished sound, without a word.
    rc->Play();
    // The cursor counts as running while the opening is pending, so the failed answer has to end
    // it explicitly.
    EXPECT_TRUE(rc->cursorRunning());
    audio.answerOpens(false);
    EXPECT_FALSE(rc->cursorRunning());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RecorderTest, RecordingEndingOnAScaleDoublingBlockStillShowsItsWaveform)
{
    RecorderControl *rc = Panel();
    Move(rc, kOnRecord);
    Press(rc, kOnRecord);
    // Three blocks of 512 samples: the third runs past the 290 pixels and clears the display.
    audio.feed(Ramp(1536));
    ASSERT_EQ(rc->samplesPerPixel(), 10);
    // The third block only cleared the display and changed the scale, so without a redraw at
    // release the panel would stay blank.
    Release(rc, kOnRecord);
    const QImage shot = rc->grab().toImage();
    EXPECT_GT(CountPixels(shot, QRect(42, 8, 290, 23), qRgb(0, 0, 192)), 100);
    // The part block handed over at release is drawn too: the line reaches the right half.
    EXPECT_GT(CountPixels(shot, QRect(42 + 200, 8, 90, 23), qRgb(0, 0, 192)), 10);
}

TEST_F(RecorderTest, LoadedWaveformAndCursorStayInsideTheWaveformArea)
{
    StoreRecording(5, 6615);  // 0.3 s
    RecorderControl *rc = Panel(5);
    // 6615 / 290 is 22.8. Rounding down to 22 would put the last sample at offset 300, outside the
    // waveform; 23 keeps it at 287.
    EXPECT_EQ(rc->samplesPerPixel(), 23);
    const QImage shot = rc->grab().toImage();
    EXPECT_GT(CountPixels(shot, QRect(42 + 280, 8, 10, 23), qRgb(0, 0, 192)), 0);
    // The 10 columns between the waveform and the panel's right edge must stay free of the line.
    EXPECT_EQ(CountPixels(shot, QRect(42 + 290, 0, 342 - 42 - 290, 39), qRgb(0, 0, 192)), 0);

    rc->Play();
    audio.advance(299);  // the last samples
    // 299 ms is about sample 6592, and at 23 a pixel that is offset 286, inside the last ten
    // columns.
    ASSERT_TRUE(WaitUntil([&] { return rc->cursorX() > 42 + 280; }));
    EXPECT_LE(rc->cursorX(), 42 + 289);
}

TEST_F(RecorderTest, OptionsStripCornersShowTheOwnersBackground)
{
    const QColor owner(20, 160, 60);
    QPalette palette = parent->palette();
    palette.setColor(QPalette::Window, owner);
    parent->setPalette(palette);
    parent->setAutoFillBackground(true);
    RecorderControl *rc = Panel();
    rc->ShowOptions(true);
    RecorderOptions *strip = rc->optionsStrip();
    // The parent is grabbed, not the strip, so that what shows through the strip's corners is part
    // of the picture.
    const QImage shot = parent->grab(strip->geometry()).toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(56, 0), QPoint(0, 11), QPoint(56, 11)})
        EXPECT_EQ(shot.pixelColor(corner), owner) << corner.x() << "," << corner.y();
    // Guards against a strip that is not painted at all, which would pass the corner checks.
    EXPECT_NE(shot.pixelColor(28, 6), owner);
}

TEST_F(RecorderTest, PressedOptionsTextMovesRightAndDown)
{
    RecorderControl *rc = Panel();
    rc->ShowOptions(true);
    RecorderOptions *strip = rc->optionsStrip();
    Move(strip, {10, 5});
    // The box around the deep blue of the text; the skin's outline is a pale grey-blue.
    auto bluishBox = [&] {
        const QImage image = strip->surface().toImage();
        QRect box;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 57; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Uniting with the initial null rectangle yields the other one, so the first
                // matching pixel starts the box. If none matches, the box stays empty.
                if (c.blue() > 150 && c.red() < 130 && c.green() < 130) box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    const QRect resting = bluishBox();
    Press(strip, {10, 5});
    const QRect pressed = bluishBox();
    // Two empty boxes would make the comparison below meaningless, so the text must have been
    // found first.
    ASSERT_FALSE(resting.isEmpty());
    EXPECT_EQ(pressed.left(), resting.left() + 1);
    EXPECT_EQ(pressed.top(), resting.top() + 1);
}

int main(int argc, char **argv)
{
    return testfix::RunPanelTests(argc, argv);
}
