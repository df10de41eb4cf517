/*
 * Exercises the caption bar mostly by calling its mouse methods directly with points in the bar's
 * coordinates. MouseUp returns 1 when the window should close and 0 otherwise; the last test
 * instead sends events to the owner and expects the close action. Between them they cover the two
 * boxes, the instruction topics, the greyed state, a change of width and the look while dragging.
 */
#include "kit_fixture.h"

#include "caption_bar.h"
#include "instructions_panel.h"

namespace {

class CaptionBarTest : public KitTest {};

TEST_F(CaptionBarTest, ReleaseOverTheCloseBoxClosesWhereverThePressBegan)
{
    kit::CaptionBar bar(host.get(), 400, QStringLiteral("Word File Manager"), true);
    const QPoint close = bar.CloseRect().center();
    bar.MouseDown({200, 150});
    // The release point alone decides: the press began far outside the bar.
    EXPECT_EQ(bar.MouseUp(close), 1);

    bar.MouseDown(close);
    EXPECT_EQ(bar.CloseState(), kit::PressState::Pressed);
    // The press on the box is given up, and the box must lose its pressed look too.
    EXPECT_EQ(bar.MouseUp({200, 150}), 0);
    EXPECT_EQ(bar.CloseState(), kit::PressState::Normal);
}

TEST_F(CaptionBarTest, BoxesHoverShowTheirTopicsAndGreyWhenInactive)
{
    kit::InstructionsPanel panel(host.get(), 0, 200, 200, 100);
    kit::CaptionBar bar(host.get(), 400, QStringLiteral("Tools"), true);
    // Without the panel attached, hovering would have nowhere to show a topic.
    bar.AttachInstructions(&panel);
    bar.MouseMove(bar.CloseRect().center());
    EXPECT_EQ(bar.CloseState(), kit::PressState::Hovered);
    EXPECT_EQ(bar.CaptionState(), kit::PressState::Hovered);
    // 17 is the close box's topic until SetCloseTopic replaces it; the minimise box has 19.
    EXPECT_EQ(panel.CurrentTopic(), 17);
    bar.MouseMove(bar.MinimiseRect().center());
    EXPECT_EQ(bar.MinimiseState(), kit::PressState::Hovered);
    EXPECT_EQ(panel.CurrentTopic(), 19);
    bar.SetCloseTopic(42);
    // Leaves the bar first, so that the next move is a fresh hover and picks up the new topic.
    bar.MouseMove({100, 60});
    EXPECT_EQ(bar.MinimiseState(), kit::PressState::Normal);
    EXPECT_EQ(bar.CaptionState(), kit::PressState::Normal);
    bar.MouseMove(bar.CloseRect().center());
    EXPECT_EQ(panel.CurrentTopic(), 42);

    bar.SetActive(false);
    EXPECT_EQ(bar.CloseState(), kit::PressState::Disabled);
    EXPECT_EQ(bar.MinimiseState(), kit::PressState::Disabled);
    EXPECT_EQ(bar.MouseUp(bar.CloseRect().center()), 0) << "a greyed close box does not close";
    bar.SetActive(true);
    // Active again, the box is normal and not hovered; it takes another mouse move to light it.
    EXPECT_EQ(bar.CloseState(), kit::PressState::Normal);
}

TEST_F(CaptionBarTest, SetWidthMovesTheBoxes)
{
    kit::CaptionBar bar(host.get(), 300, QStringLiteral("T"), true);
    bar.SetWidth(500);
    // The boxes keep their distance from the right edge: 500 - 25 = 475 for the close box and 500
    // - 47 = 453 for the other. Both corner points belong to the QRect, so the close box is 19 by
    // 14 pixels.
    EXPECT_EQ(bar.CloseRect(), QRect(QPoint(475, 4), QPoint(493, 17)));
    EXPECT_EQ(bar.MinimiseRect(), QRect(QPoint(453, 4), QPoint(472, 17)));
}

TEST_F(CaptionBarTest, DraggingMakesAPopupTranslucentUntilTheMoveEnds)
{
    // A window of its own, since opacity applies to top-level windows.
    QWidget popup(host.get(), Qt::Window | Qt::FramelessWindowHint);
    popup.setGeometry(150, 150, 300, 200);
    popup.show();
    kit::CaptionBar bar(&popup, 300, QStringLiteral("Popup"), false);
    bar.MouseDown({100, 10});
    EXPECT_EQ(bar.CaptionState(), kit::PressState::Pressed);
    // 164 of 255 is about 0.643; the tolerance allows for rounding.
    EXPECT_NEAR(popup.windowOpacity(), 164.0 / 255.0, 0.01);
    bar.EndMove();
    EXPECT_DOUBLE_EQ(popup.windowOpacity(), 1.0);
}

TEST_F(CaptionBarTest, WatchingTheOwnerCallsTheCloseAction)
{
    int closes = 0;
    kit::CaptionBar bar(host.get(), 600, QStringLiteral("Main"), false);
    bar.SetOnClose([&] { ++closes; });
    const QPoint close = bar.CloseRect().center();
    // Sent to host, not to the bar: the bar must notice them by watching its owner.
    Press(host.get(), close);
    Release(host.get(), close);
    EXPECT_EQ(closes, 1);
}

}  // namespace
