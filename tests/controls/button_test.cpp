/*
 * Checks the push button's life cycle: hover, press, click, disabling, holding, blinking, its LED
 * and keyboard focus. Callbacks count presses and clicks separately, while the fixture records
 * sounds and beeps, so a test can tell a silent click from one that never came. Tests that depend
 * on a delay let it run with Wait and look at the state before and after.
 */
#include "kit_fixture.h"

#include <QTest>

#include "button.h"
#include "palette.h"

namespace {

class ButtonTest : public KitTest {
protected:
    int clicks = 0;
    int presses = 0;
    // Built on host, which as its Qt parent deletes the button; tests therefore never delete the
    // pointer. An invalid colour, the default, makes a button without an LED.
    kit::Button *Make(const QColor &led = {})
    {
        return new kit::Button(
            host.get(), 50, 50, QStringLiteral("Next Word"), 12, [this] { ++presses; }, [this] { ++clicks; }, QString(),
            -1, led);
    }
};

TEST_F(ButtonTest, PressAndReleaseInsideClicksWithBothSounds)
{
    auto *b = Make();
    Move(b, {10, 10});
    Press(b, {10, 10});
    EXPECT_EQ(b->GetState(), kit::PressState::Pressed);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    Release(b, {10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetState(), kit::PressState::Hovered);
    // Sound 2 belongs to the press and 6 to the click; a press released outside leaves just the 2.
    EXPECT_EQ(sounds, (std::vector<int> {2, 6}));
}

TEST_F(ButtonTest, ReleasedOutsideGivesNoClickAndTheHoverPollRestoresIt)
{
    auto *b = Make();
    Move(b, {10, 10});
    Press(b, {10, 10});
    Release(b, {-20, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, (std::vector<int> {2}));
    // The release alone need not settle the look. The poll is called directly with the fixture's
    // cursor and time, so the test needs no real timer.
    b->Hover().PollAt(cursor, now);
    EXPECT_EQ(b->GetState(), kit::PressState::Normal);
}

TEST_F(ButtonTest, EnterShowsThePressedLookThenClicksWithoutSounds)
{
    auto *b = Make();
    b->SetFocus();
    Key(b, Qt::Key_Return);
    // The click is delayed to let the pressed look be seen: it has not come after 100 ms but has
    // after 250.
    EXPECT_EQ(b->GetState(), kit::PressState::Pressed);
    EXPECT_EQ(clicks, 0);
    Key(b, Qt::Key_Return);  // already pressed: nothing more
    Wait(100);
    // Had the second Return been accepted, clicks would end at 2.
    EXPECT_EQ(clicks, 0);
    Wait(150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetState(), kit::PressState::Normal);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonTest, DisabledAndHeldButtonsIgnoreTheMouseSilently)
{
    auto *b = Make();
    b->Enable(false);
    EXPECT_EQ(b->GetState(), kit::PressState::Disabled);
    Move(b, {10, 10});
    Click(b, {10, 10});
    b->Enable(true);
    // -1 holds the button with no time limit; HoldDown(0) ends it. While held it looks pressed but
    // takes no clicks.
    b->HoldDown(-1);
    EXPECT_EQ(b->GetState(), kit::PressState::Pressed);
    Click(b, {10, 10});
    EXPECT_EQ(clicks + presses, 0);
    EXPECT_TRUE(sounds.empty());
    // Unlike a disabled MultiTextControl, the button does not beep when clicked.
    EXPECT_EQ(beeps, 0);
    b->HoldDown(0);
    EXPECT_EQ(b->GetState(), kit::PressState::Normal);
    EXPECT_FALSE(b->IsHeld());
}

TEST_F(ButtonTest, TimedHoldReleasesItself)
{
    auto *b = Make();
    b->HoldDown(40);
    EXPECT_TRUE(b->IsHeld());
    // Three times the 40 ms hold, to leave room for a late timer.
    Wait(120);
    EXPECT_FALSE(b->IsHeld());
    EXPECT_EQ(b->GetState(), kit::PressState::Normal);
}

TEST_F(ButtonTest, BlinkPausesWhileHoveredAndStopsBeforeTheClick)
{
    int phaseAtClick = -1;
    // Declared before the button is made, because the click callback reads b through a reference
    // once it points to the button.
    kit::Button *b = nullptr;
    b = new kit::Button(host.get(), 50, 50, QStringLiteral("Next"), 12, {}, [&] { phaseAtClick = b->BlinkPhase(); });
    b->Blink(true);
    EXPECT_EQ(b->BlinkPhase(), 1);
    Wait(450);
    EXPECT_EQ(b->BlinkPhase(), 2);
    Move(b, {10, 10});
    Wait(900);
    EXPECT_EQ(b->BlinkPhase(), 2) << "kept while hovered";
    Click(b, {10, 10});
    // phaseAtClick starts at -1, so 0 proves both that the click came and that blinking had
    // stopped by then.
    EXPECT_EQ(phaseAtClick, 0);
}

TEST_F(ButtonTest, LedIsBrightenedWhileHovered)
{
    auto *b = Make(QColor(0, 200, 0));
    const QPoint led(15, 11);
    EXPECT_EQ(PixelAt(b, led), QColor(0, 200, 0));
    // The cursor is on the button but off the LED, so hovering anywhere brightens it. The colour
    // goes about four fifths of the way to white: 0 becomes 206 and 200 becomes 245.
    Move(b, {40, 10});
    EXPECT_EQ(PixelAt(b, led), QColor(206, 245, 206));
    b->Enable(false);
    // Disabled, the LED loses its green altogether.
    EXPECT_EQ(PixelAt(b, led), QColor(240, 240, 240));
}

TEST_F(ButtonTest, WidthFollowsTheCaptionAndTheLed)
{
    auto *plain = Make();
    auto *withLed = Make(QColor(0, 200, 0));
    // The LED takes 11 pixels of width beside the same caption.
    EXPECT_EQ(withLed->width(), plain->width() + 11);
    EXPECT_EQ(plain->height(), 24);
    const int before = plain->width();
    plain->SetCaption(QStringLiteral("Next Word, please"));
    EXPECT_GT(plain->width(), before);
    kit::SmallButton small(host.get(), 0, 0, QStringLiteral("OK"));
    EXPECT_EQ(small.height(), 22);
}

TEST_F(ButtonTest, TabMovesTheFocusAlongTheGivenOrder)
{
    auto *a = Make();
    auto *b = Make();
    a->SetTabOrder(b, nullptr);
    // Qt gives keyboard focus only in the active window, so without this wait hasFocus() could
    // fail for reasons outside the button.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    a->SetFocus();
    ASSERT_TRUE(a->HasFocusMark());
    Key(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
    Key(b, Qt::Key_Tab);  // no next window: focus stays
    EXPECT_TRUE(b->hasFocus());
}

}  // namespace
