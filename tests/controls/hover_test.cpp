/*
 * Drives a button's hover tracker through resting, the one-second delay, showing, hiding and a
 * fresh hover. A synthetic Move first puts the button in its hover state and sets the fake cursor.
 * Three tests then feed PollAt their own positions and ticks, so the timing is exact without
 * waiting, while another lets the tracker's own timer do the polling.
 */
#include "kit_fixture.h"

#include "button.h"
#include "hover_tracker.h"
#include "instructions_panel.h"

namespace {

class HoverTest : public KitTest {};

TEST_F(HoverTest, ExplanationAppearsAfterOneSecondOncePerHover)
{
    kit::Button button(host.get(), 100, 100, QStringLiteral("Start"), 12, {}, {}, QStringLiteral("Click to start"));
    auto &hover = button.Hover();
    Move(&button, {20, 10});
    ASSERT_EQ(button.GetState(), kit::PressState::Hovered);
    ASSERT_TRUE(hover.Running());

    hover.PollAt(cursor, now);  // comes to rest
    // The delay counts from the poll that found the cursor at rest: 999 ms is one short, and
    // exactly 1000 shows the popup.
    hover.PollAt(cursor, now + 999);
    EXPECT_FALSE(hover.PopupVisible());
    hover.PollAt(cursor, now + 1000);
    ASSERT_TRUE(hover.PopupVisible());
    QWidget *popup = hover.Popup();
    // QRect::bottomRight() is the last pixel inside the rectangle, hence the extra (1, 1) to reach
    // the corner itself.
    EXPECT_EQ(popup->geometry().bottomRight() + QPoint(1, 1), cursor) << "bottom-right corner at the cursor";
    hover.PollAt(cursor, now + 4000);
    EXPECT_EQ(hover.Popup(), popup);

    // More than 5 px away: hidden, and not shown again in this hover.
    hover.PollAt(cursor + QPoint(6, 0), now + 4010);
    EXPECT_FALSE(hover.PopupVisible());
    // The cursor has now rested here for 3990 ms, so only the once-per-hover rule keeps the popup
    // away.
    hover.PollAt(cursor + QPoint(6, 0), now + 8000);
    EXPECT_FALSE(hover.PopupVisible());

    // Leaving ends the hover; the next hover may show it again.
    hover.PollAt(button.mapToGlobal(QPoint(-30, 10)), now + 8010);
    EXPECT_EQ(button.GetState(), kit::PressState::Normal);
    EXPECT_FALSE(hover.Running());
    Move(&button, {20, 10});
    // The first poll of the new hover restarts the delay, which the next one completes exactly
    // (10000 - 9000).
    hover.PollAt(cursor, now + 9000);
    hover.PollAt(cursor, now + 10000);
    EXPECT_TRUE(hover.PopupVisible());
}

TEST_F(HoverTest, ThePollRunsOnItsOwnAndEndsWhenTheCursorLeaves)
{
    kit::Button button(host.get(), 100, 100, QStringLiteral("Start"), 12, {}, {}, QStringLiteral("Click to start"));
    Move(&button, {20, 10});
    // The extra 50 ms leave room for the first poll, which has to see the cursor before the delay
    // starts.
    Advance(1050);
    EXPECT_TRUE(button.Hover().PopupVisible());
    PlaceCursor(&button, {-40, 10});
    Advance(30);
    EXPECT_FALSE(button.Hover().Running());
    EXPECT_FALSE(button.Hover().PopupVisible());
    EXPECT_EQ(button.GetState(), kit::PressState::Normal);
}

TEST_F(HoverTest, PressHidesThePopupForTheRestOfTheHover)
{
    kit::Button button(host.get(), 100, 100, QStringLiteral("Start"), 12, {}, {}, QStringLiteral("Click to start"));
    Move(&button, {20, 10});
    button.Hover().PollAt(cursor, now);
    button.Hover().PollAt(cursor, now + 1200);
    ASSERT_TRUE(button.Hover().PopupVisible());
    Press(&button, {20, 10});
    EXPECT_FALSE(button.Hover().PopupVisible());
    Release(&button, {20, 10});
    // A new resting place followed by 1700 ms would satisfy the delay, so this shows that the
    // press used up the hover.
    button.Hover().PollAt(cursor + QPoint(8, 0), now + 1300);
    button.Hover().PollAt(cursor + QPoint(8, 0), now + 3000);
    EXPECT_FALSE(button.Hover().PopupVisible());
}

TEST_F(HoverTest, PopupNearTheScreensTopLeftCornerSitsAtTheCursor)
{
    host->move(0, 0);
    kit::Button button(host.get(), 0, 0, QStringLiteral("Top"), 12, {}, {}, QStringLiteral("A long explanation text"));
    Move(&button, {4, 3});
    button.Hover().PollAt(cursor, now);
    button.Hover().PollAt(cursor, now + 1000);
    ASSERT_TRUE(button.Hover().PopupVisible());
    // With the cursor this close to the corner, a popup ending at it would lie off the screen, so
    // its top-left corner goes there instead.
    EXPECT_EQ(button.Hover().Popup()->pos(), cursor);
}

TEST_F(HoverTest, ButtonsShowTheirInstructionTopicWhileHovered)
{
    kit::InstructionsPanel panel(host.get(), 300, 10, 200, 100);
    kit::Button button(host.get(), 10, 10, QStringLiteral("Exit"), 12, {}, {}, {}, 17);
    button.AttachInstructions(&panel);
    Move(&button, {5, 5});
    // The topic is set by the move event itself; no poll has run.
    EXPECT_EQ(panel.CurrentTopic(), 17);
}

}  // namespace
