/*
 * Drives a speaker button with synthetic mouse events and a fake audio system, and checks its
 * press state against what was played. A test stores a recording under the path of a word id,
 * binds the button to that id and starts playback by a press or by Play. Playback then ends
 * through the fake clock, after a wait, or by destroying the parent widget.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "panel_test_support.h"
#include "sound/audio/fake_audio_system.h"
#include "sound/panels/speaker_button.h"
#include "sound/vfs_file.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;
using namespace testfix;

// Members are destroyed in reverse order, so parent goes while audio and the temporary folder
// still exist.
class SpeakerButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "snd");
        parent = std::make_unique<QWidget>();
        parent->show();
        button = SpeakerButton::Create(parent.get(), 10, 10, dir.withSlash());
    }
    testsupport::TempDir dir;
    FakeAudioSystem audio;
    std::unique_ptr<QWidget> parent;
    SpeakerButton *button = nullptr;
};

TEST_F(SpeakerButtonTest, UnboundButtonIsDisabledAndIgnoresClicks)
{
    EXPECT_EQ(button->objectName(), "SpeakerButtonClassWndClass");
    EXPECT_EQ(button->size(), QSize(19, 14));
    EXPECT_EQ(button->state(), kit::PressState::Disabled);
    Click(button, {9, 7});
    button->Play();
    EXPECT_TRUE(audio.startedPlaybacks().empty());
    button->SetWordId(3);
    EXPECT_EQ(button->state(), kit::PressState::Normal);
    button->SetWordId(-1);
    EXPECT_EQ(button->state(), kit::PressState::Disabled);
    Click(button, {9, 7});
    EXPECT_TRUE(audio.startedPlaybacks().empty());
}

TEST_F(SpeakerButtonTest, ClickPlaysTheWordThenReturnsToNormal)
{
    // 4410 samples are 8820 bytes, 0.2 s at 44100 bytes a second, which is why the clock is
    // advanced by 200 below.
    const SampleBytes bytes = Ramp(4410);  // 20 hundredths
    SaveSoundFile(SoundFilePath(dir.withSlash(), 8, false), bytes);
    button->SetWordId(8);
    Move(button, {9, 7});
    EXPECT_EQ(button->state(), kit::PressState::Hovered);
    Press(button, {9, 7});
    EXPECT_EQ(button->state(), kit::PressState::Pressed);
    EXPECT_TRUE(button->playing());
    ASSERT_EQ(audio.startedPlaybacks().size(), 1u);
    EXPECT_EQ(audio.startedPlaybacks()[0], bytes);
    Release(button, {9, 7});
    EXPECT_EQ(button->state(), kit::PressState::Pressed);
    Press(button, {9, 7});  // ignored while playing
    EXPECT_EQ(audio.startedPlaybacks().size(), 1u);

    audio.advance(200);  // the sound ends; the short trailing pause follows
    ASSERT_TRUE(WaitUntil([&] { return !button->playing(); }));
    // The pointer has not left, yet the state is Normal: hovering shows again with the next move
    // event.
    EXPECT_EQ(button->state(), kit::PressState::Normal);
    Move(button, {9, 7});
    EXPECT_EQ(button->state(), kit::PressState::Hovered);
    Leave(button);
    EXPECT_EQ(button->state(), kit::PressState::Normal);
}

TEST_F(SpeakerButtonTest, PlayWorksWhileDisabledAndWithoutDevice)
{
    SaveSoundFile(SoundFilePath(dir.withSlash(), 8, false), Ramp(441));
    button->SetWordId(8);
    // Comes after SetWordId, since binding a word makes the button Normal. The end of playback
    // leaves it Normal too, not Disabled.
    button->SetEnabled(false);
    audio.setDeviceAvailable(false);
    button->Play();
    EXPECT_TRUE(button->playing());
    ASSERT_TRUE(WaitUntil([&] { return !button->playing(); }));
    EXPECT_EQ(button->state(), kit::PressState::Normal);
    // Closing the window while a sound plays.
    audio.setDeviceAvailable(true);
    button->Play();
    parent.reset();
    EXPECT_EQ(audio.playingOutputs(), 0);
}
