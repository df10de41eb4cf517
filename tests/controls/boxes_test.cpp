/*
 * Drives the kit's boxes, labels and links with simulated mouse input from the KitTest fixture and
 * checks their states, geometry and callbacks. Most tests build a control on host, let its
 * callback append to a local vector, and compare the whole vector at the end, so an extra or
 * missing call fails as well as a wrong one. The drop-down position is also tested as a plain
 * function, without a widget.
 */
#include "kit_fixture.h"

#include <climits>

#include <QGuiApplication>
#include <QScreen>

#include "drop_down_box.h"
#include "frame_box.h"
#include "hyperlink.h"
#include "label.h"
#include "number_stepper.h"
#include "scroll_box.h"

namespace {

class BoxesTest : public KitTest {};

TEST(DropDownListPosition, BelowTheBoxOrAboveItNearTheBottom)
{
    const QRect work(0, 0, 800, 570);
    // The list overlaps the box by one pixel: 100 + 17 - 1 = 116. At 530 it would end at 546 + 49
    // = 595, past 570, so it goes above, at 530 - 49 + 1 = 482. At 505 it ends at 521 + 49 = 570,
    // exactly the limit.
    EXPECT_EQ(kit::DropDownListPosition(QRect(100, 100, 140, 17), 49, work), QPoint(100, 116));
    EXPECT_EQ(kit::DropDownListPosition(QRect(100, 530, 140, 17), 49, work), QPoint(100, 482));
    EXPECT_EQ(kit::DropDownListPosition(QRect(100, 505, 140, 17), 49, work), QPoint(100, 521)) << "just fits";
}

TEST_F(BoxesTest, DropDownBoxCallsBackOnlyForANewItem)
{
    std::vector<std::pair<int, int>> changes;
    // The trailing 9 is the user value that comes back with each change.
    kit::DropDownBox box(
        host.get(), 20, 20, 140, 17, [&](int index, int user) { changes.emplace_back(index, user); }, 0, 9);
    // AddItem returns the new number of items, not the index.
    EXPECT_EQ(box.AddItem(QStringLiteral("all words in Word File")), 1);
    EXPECT_EQ(box.AddItem(QStringLiteral("Learning List words")), 2);
    Move(&box, {130, 8});
    EXPECT_EQ(box.GetState(), kit::PressState::Hovered);
    Press(&box, {130, 8});
    EXPECT_EQ(box.ArrowState(), kit::PressState::Pressed);
    // The list opens on the release; until then only the arrow looks pressed.
    Release(&box, {130, 8});
    ASSERT_TRUE(box.ListOpen());
    QWidget *list = box.List();
    // Two rows of 15 pixels and 4 more for the list's edges.
    EXPECT_EQ(list->height(), 2 * 15 + 4);
    EXPECT_EQ(list->width(), 140);
    EXPECT_EQ(list->pos(), box.mapToGlobal(QPoint(0, 16)));

    // Choosing the item already selected closes the list without a callback.
    Move(list, {20, 5});
    Release(list, {20, 5});  // the selected item again
    EXPECT_FALSE(box.ListOpen());
    EXPECT_TRUE(changes.empty());

    Press(&box, {130, 8});
    Release(&box, {130, 8});
    // With rows 15 high, y 20 falls in the second item, index 1.
    Move(box.List(), {20, 20});
    Release(box.List(), {20, 20});
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>> {{1, 9}}));
    EXPECT_EQ(box.GetSelectedText(), QStringLiteral("Learning List words"));

    box.SetSelection(5);  // beyond the items: ignored
    EXPECT_EQ(box.Selection(), 1);
    // Removing the selected item moves the selection back to the first one.
    box.RemoveItem(QStringLiteral("Learning List words"));
    EXPECT_EQ(box.Selection(), 0);
    EXPECT_EQ(box.Count(), 1);
}

TEST_F(BoxesTest, DropDownListOpensUpwardsNearTheBottomOfTheWorkArea)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // This puts the top of the box about 40 pixels above the work area's bottom, too little for
    // four rows (4 * 15 + 4 = 64).
    host->move(0, work.bottom() - 100);
    kit::DropDownBox box(host.get(), 20, 60, 140, 17, {}, 0, 0);
    for (const char *item : {"one", "two", "three", "four"}) box.AddItem(QString::fromLatin1(item));
    box.OpenList();
    ASSERT_TRUE(box.ListOpen());
    const QRect list = box.List()->geometry();
    // The list's last pixel row is the box's first, the same one-pixel overlap as when it opens
    // below.
    EXPECT_EQ(list.bottom() + 1, box.mapToGlobal(QPoint(0, 0)).y() + 1);
    EXPECT_LE(list.bottom(), work.bottom());
}

TEST_F(BoxesTest, DropDownListClosesWhenTheCursorLeavesBoxAndList)
{
    kit::DropDownBox box(host.get(), 20, 20, 140, 17, {}, 0, 0);
    box.AddItem(QStringLiteral("one"));
    box.OpenList();
    // Both waits are equally long, so the cursor's position decides whether the list closes, not
    // the time that passes.
    PlaceCursor(&box, {10, 5});
    Wait(120);
    EXPECT_TRUE(box.ListOpen());
    PlaceCursor(&box, {10, 200});
    Wait(120);
    EXPECT_FALSE(box.ListOpen());
}

TEST_F(BoxesTest, ScrollBoxArrowsReportClicks)
{
    std::vector<kit::ScrollEvent> events;
    kit::ScrollBox box(
        host.get(), 20, 20, 60, 20,
        [&](int user, kit::ScrollEvent event, QString *text) {
            // The box asks its owner for the text through the same callback. Those requests are
            // answered but not recorded, because their number depends on painting and not on
            // clicks.
            EXPECT_EQ(user, 4);
            if (event == kit::ScrollEvent::Text)
                *text = QStringLiteral("1.5");
            else
                events.push_back(event);
        },
        4);
    const QPoint up = box.UpRect().center(), down = box.DownRect().center();
    Move(&box, up);
    EXPECT_EQ(box.UpState(), kit::PressState::Hovered);
    EXPECT_EQ(box.DownState(), kit::PressState::Normal);
    Press(&box, up);
    EXPECT_EQ(box.UpState(), kit::PressState::Pressed);
    Release(&box, up);
    EXPECT_EQ(box.UpState(), kit::PressState::Hovered);
    Move(&box, down);
    Click(&box, down);
    Move(&box, {20, 10});
    Click(&box, {20, 10});  // on the text: no event
    EXPECT_EQ(events, (std::vector<kit::ScrollEvent> {kit::ScrollEvent::Up, kit::ScrollEvent::Down}));

    // A disabled box must add nothing, so the count stays at the two events from before.
    box.Enable(false);
    Move(&box, up);
    Click(&box, up);
    EXPECT_EQ(events.size(), 2u);
}

// The arrows step the owner's number and stop at the limits, an open upper limit included.
TEST_F(BoxesTest, NumberStepperStepsWithinItsLimits)
{
    struct Case {
        int start, low, high, step;
        bool up;
        int expected;
    };
    // The pairs cover a step that lands on a limit, a step from a limit, and a step cut short by
    // one: 50 - 100 stops at 0. For INT_MAX - 50 a plain addition of 100 would overflow int, so
    // the stepper has to compare before it adds.
    for (const Case c : {Case {3, 0, 4, 1, true, 4}, Case {4, 0, 4, 1, true, 4}, Case {50, 0, INT_MAX, 100, false, 0},
                         Case {0, 0, INT_MAX, 100, false, 0}, Case {INT_MAX - 50, 0, INT_MAX, 100, true, INT_MAX}}) {
        // The stepper changes this variable in place, so it is declared first and outlives the
        // stepper.
        int value = c.start;
        kit::NumberStepper stepper(host.get(), 20, 20, 60, 20, value, c.low, c.high, c.step,
                                   [](int v) { return QStringLiteral("%1 s").arg(v); });
        const QPoint arrow = c.up ? stepper.UpRect().center() : stepper.DownRect().center();
        Move(&stepper, arrow);
        Click(&stepper, arrow);
        EXPECT_EQ(value, c.expected) << c.start << (c.up ? " up" : " down");
    }
}

TEST_F(BoxesTest, ResizeGripIgnoresSmallMovesAndReportsTheDrag)
{
    std::vector<std::pair<int, int>> calls;
    // The callback's return value tells the grip whether the owner takes the new width.
    bool accept = true;
    QWidget owner(host.get());
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    kit::ResizeGrip grip(&owner, [&](int dx, int phase) {
        calls.emplace_back(dx, phase);
        return accept;
    });
    // 300 - 14 = 286 and 200 - 14 = 186, which leaves 2 pixels between the 12-pixel grip and the
    // owner's edges.
    EXPECT_EQ(grip.geometry(), QRect(286, 186, 12, 12));
    // Drags are measured from the owner's right edge, not from where the grip was pressed.
    const int edge = owner.mapToGlobal(QPoint(300, 0)).x();
    auto moveTo = [&](int globalX) {
        // Converted afresh on each call, so the target stays a screen position even if the grip
        // has moved.
        const QPoint local = grip.mapFromGlobal(QPoint(globalX, grip.mapToGlobal(QPoint(0, 5)).y()));
        Move(&grip, local);
    };
    Press(&grip, {6, 6});
    // Five pixels either way are still ignored; the sixth is the first to be reported.
    moveTo(edge + 5);
    moveTo(edge - 5);
    EXPECT_TRUE(calls.empty());
    moveTo(edge + 6);
    Release(&grip, grip.mapFromGlobal(cursor));
    // Phase 0 is a move during the drag and phase 1 its end, both with the distance.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>> {{6, 0}, {6, 1}}));

    calls.clear();
    accept = false;
    Press(&grip, {6, 6});
    moveTo(edge + 40);
    Release(&grip, grip.mapFromGlobal(cursor));
    // After a refused move the release reports phase 2 with distance 0 instead of phase 1.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>> {{40, 0}, {0, 2}}));
}

TEST_F(BoxesTest, FrameBoxLetsClicksThroughToItsInside)
{
    kit::FrameBox frame(host.get(), 20, 20, 260, 109, QStringLiteral("Options"));
    QWidget inner(host.get());
    inner.setGeometry(60, 60, 40, 20);
    inner.show();
    // The frame now lies above inner, so finding inner at its centre shows that the frame's middle
    // lets the point through.
    frame.raise();
    EXPECT_EQ(host->childAt(QPoint(70, 70)), &inner);
    EXPECT_EQ(host->childAt(QPoint(22, 80)), &frame) << "the ring itself";
    // The frame is 6 pixels taller than the height asked for.
    EXPECT_EQ(frame.height(), 109 + 6);
}

TEST_F(BoxesTest, FrameBoxRulingFollowsItsActiveState)
{
    kit::FrameBox frame(host.get(), 20, 20, 260, 109, QStringLiteral("Options"));
    // A ruled row of the ring beside the left edge, and of the strip behind the title.
    const QPoint ring(4, 60), title(13, 0);
    for (const bool active : {false, true}) {
        // Set before the grab, which paints the widget at once; both sample points must change
        // together.
        frame.SetActive(active);
        const QImage shot = frame.grab().toImage();
        const QColor line = active ? QColor(220, 220, 220) : QColor(240, 240, 240);
        EXPECT_EQ(shot.pixelColor(ring), line) << active;
        EXPECT_EQ(shot.pixelColor(title), line) << active;
    }
}

TEST_F(BoxesTest, LabelIsHiddenUntilShown)
{
    kit::Label label(host.get(), 10, 10, QStringLiteral("Words:"), 12);
    EXPECT_FALSE(label.isVisible());
    label.Show(true);
    EXPECT_TRUE(label.isVisible());
    // The width is taken after the first text, so the comparison shows that SetText resizes the
    // label.
    const int width = label.width();
    label.SetText(QStringLiteral("Words: 120"));
    EXPECT_GT(label.width(), width);
}

TEST_F(BoxesTest, HyperlinkReportsLeftAndRightClicks)
{
    std::vector<int> clicks;
    int presses = 0;
    kit::Hyperlink link(
        host.get(), 10, 10, QStringLiteral("Link to the archive"), 12, [&](kit::Hyperlink *) { ++presses; },
        [&](kit::Hyperlink *, int right) { clicks.push_back(right); }, QStringLiteral("Click"));
    Move(&link, {5, 5});
    EXPECT_EQ(link.GetState(), kit::PressState::Hovered);
    Click(&link, {5, 5});
    // A right click skips the press callback, so presses stays at 1, and reports 1 where a left
    // click reports 0.
    Press(&link, {5, 5}, Qt::RightButton);
    Release(&link, {5, 5}, Qt::RightButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, (std::vector<int> {0, 1}));
    link.Enable(false);
    Click(&link, {5, 5});
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
