/*
 * Covers the edit field, the text displays, the list views and the picture button. Input goes
 * either to the control itself or to the Qt widget inside it, reached through Field() or Window(),
 * and results are read from callbacks, from accessors or from painted pixels. Several tests
 * disable a control and enable it again, to check that text, hover or colours survive the change.
 */
#include "kit_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <tuple>

#include "list_view.h"
#include "my_edit.h"
#include "picture_button.h"
#include "text_displays.h"

namespace {

class DisplaysTest : public KitTest {};

TEST_F(DisplaysTest, MyEditReadsAtMostOneLessThanItsLimit)
{
    std::vector<int> lengths;
    kit::MyEdit edit(host.get(), 10, 10, 150, 23, 14, 0, [&](const int *length) { lengths.push_back(*length); });
    // Longer than the limit set below but shorter than the default, so both limits can be told
    // apart.
    const QString long60(60, u'a');
    edit.SetText(long60);
    EXPECT_EQ(lengths.back(), 60);
    edit.SetMaxLength(40);
    // The limit counts one place more than can be read, so 40 gives 39.
    EXPECT_EQ(edit.GetText().size(), 39);
    edit.SetMaxLength(-1);
    // The field still holds all 60 characters; the limit cuts what GetText returns, not what is
    // stored.
    EXPECT_EQ(edit.GetText(), long60);
    edit.SetText(QString(300, u'b'));
    // Back at the default limit, 254 of the 300 characters are returned.
    EXPECT_EQ(edit.GetText().size(), 254);
    edit.SetText(QString());
    EXPECT_TRUE(edit.GetText().isEmpty());
}

TEST_F(DisplaysTest, MyEditEnterCallbackAndDisabledLook)
{
    int enters = 0;
    kit::MyEdit edit(host.get(), 10, 10, 150, 0, 12, 0, {});
    // A height of 0 lets the control choose one, 20 for font size 12.
    EXPECT_EQ(edit.height(), 20);
    edit.SetOnEnter([&] { ++enters; });
    Key(edit.Field(), Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    edit.Enable(false);
    // Disabling hides the inner field, and the control paints its own grey in its place.
    EXPECT_FALSE(edit.Field()->isVisible());
    EXPECT_EQ(PixelAt(&edit, {0, 5}), QColor(220, 220, 220));
    edit.Enable(true);
    EXPECT_TRUE(edit.Field()->isVisible());
}

TEST_F(DisplaysTest, DisabledMultiTextControlBeepsAndReportsNothing)
{
    std::vector<int> events;
    kit::MultiTextControl link(
        host.get(), 10, 10, 200, 30,
        {{QPoint(0, 0), QStringLiteral("Show")}, {QPoint(40, 14), QStringLiteral("answer")}},
        [&](int event, int user) {
            EXPECT_EQ(user, 3);
            events.push_back(event);
        },
        3);
    Move(&link, {5, 5});
    Click(&link, {5, 5});
    // The events are 1 for the cursor entering, 2 for the press and 3 for the release.
    EXPECT_EQ(events, (std::vector<int> {1, 2, 3}));
    link.Enable(false);
    Click(&link, {5, 5});
    // The disabled control answers a click with a beep but tells its owner nothing.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DisplaysTest, MultiTextControlHoverOutlivesDisabling)
{
    std::vector<int> events;
    kit::MultiTextControl link(
        host.get(), 10, 10, 200, 30, {{QPoint(0, 0), QStringLiteral("Show")}},
        [&](int event, int) { events.push_back(event); }, 0);
    Move(&link, {5, 5});
    Move(&link, {9, 5});  // still over it: no second enter
    // Disabled while hovered: the hover must last until the cursor leaves, or the owner would get
    // an enter (1) without its leave (0).
    link.Enable(false);
    EXPECT_TRUE(link.IsHovered());
    // The owner still hears the cursor leave, once.
    PlaceCursor(&link, {5, 100});
    Wait(120);
    EXPECT_FALSE(link.IsHovered());
    Move(&link, {5, 5});  // disabled: no new hover
    EXPECT_FALSE(link.IsHovered());
    link.Enable(true);
    Move(&link, {5, 5});
    // One enter, one leave although disabled, and one enter after enabling; the moves in between
    // add nothing.
    EXPECT_EQ(events, (std::vector<int> {1, 0, 1}));
}

TEST_F(DisplaysTest, UnicodeDisplayShrinksBeforeItBreaks)
{
    kit::UnicodeDisplay display(host.get(), 10, 10, 300, 60, QStringLiteral("Haus"), true, -4, 4);
    auto layout = display.ComputeLayout();
    ASSERT_EQ(layout.lines.size(), 1);
    EXPECT_EQ(layout.pixelSize, 56);

    // Find a text just too wide for the full size: it must take the smaller font on one line.
    QString text = QStringLiteral("Haus");
    while (display.SetText(text), display.ComputeLayout().pixelSize == 56) text += u'x';
    layout = display.ComputeLayout();
    EXPECT_EQ(layout.lines.size(), 1);
    EXPECT_EQ(layout.pixelSize, 25);

    display.SetText(QStringLiteral("die Donaudampfschifffahrtsgesellschaft und ihre Kapitäne"));
    layout = display.ComputeLayout();
    // An assertion, because the checks below index both lines.
    ASSERT_EQ(layout.lines.size(), 2);
    EXPECT_EQ(layout.lines[0], QStringLiteral("die"));
    EXPECT_GT(layout.positions[1].y(), layout.positions[0].y());
    // The second line, 25 pixels high, must still end inside the display's height of 60.
    EXPECT_LE(layout.positions[1].y() + 25, 60);
}

TEST_F(DisplaysTest, DescriptionTypeLabels)
{
    EXPECT_EQ(kit::DescriptionDisplay::TypeLabel(0, {}), QStringLiteral("(Verb)"));
    EXPECT_EQ(kit::DescriptionDisplay::TypeLabel(2, {}), QStringLiteral("(Adjective)"));
    EXPECT_EQ(kit::DescriptionDisplay::TypeLabel(3, {}), QStringLiteral("(Other)"));
    // A custom name replaces the label of type 3; with an empty one it reads Other.
    EXPECT_EQ(kit::DescriptionDisplay::TypeLabel(3, QStringLiteral("Phrase")), QStringLiteral("(Phrase)"));
    // A negative type means no label at all, not empty brackets.
    EXPECT_TRUE(kit::DescriptionDisplay::TypeLabel(-1, {}).isEmpty());
}

TEST_F(DisplaysTest, ListViewReportsClicksBesideItemsAndKeys)
{
    using Event = std::tuple<kit::ListEvent, int, QString>;
    std::vector<Event> events;
    kit::ListView list(host.get(), 10, 10, 240, 200, [&](kit::ListEvent event, int index, const QString &text) {
        // Moves are left out, since their number depends on how the clicks are simulated.
        if (event != kit::ListEvent::MouseMove) events.emplace_back(event, index, text);
    });
    list.AddItem(QStringLiteral("Haus"), 11);
    list.AddItem(QStringLiteral("Baum"), 12);
    list.AddColour(QColor(200, 0, 0));  // the entry of item 1; item 0 has the first, navy one
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ValueAt(1), 12);
    QWidget *viewport = list.Window()->viewport();
    const QRect second = list.Window()->visualItemRect(list.Window()->topLevelItem(1));
    EXPECT_EQ(second.height(), kit::ListView::kRowHeight);
    Click(viewport, second.center());
    Click(viewport, {20, 150});  // below the items
    // A click below the last item is reported too, with index -1 and no text.
    EXPECT_EQ(events, (std::vector<Event> {{kit::ListEvent::Chosen, 1, QStringLiteral("Baum")},
                                           {kit::ListEvent::ClickBeside, -1, QString()}}));
    list.SetSelected(0);
    // Space chooses the selected item just as a click does.
    Key(list.Window(), Qt::Key_Space);
    EXPECT_EQ(events.back(), (Event {kit::ListEvent::Chosen, 0, QStringLiteral("Haus")}));
    EXPECT_EQ(list.ColourAt(1), QColor(200, 0, 0));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DisplaysTest, ADisabledListViewGreysItsItemsWhateverTheirColours)
{
    kit::ListView list(host.get(), 10, 10, 240, 120, {});
    list.AddColour(QColor(0, 0, 192));
    list.AddItem(QStringLiteral("Holiday words"), 0);
    list.AddItem(QStringLiteral("Kitchen"), 0);
    list.SetSelected(1);
    // Finds the darkest pixel of the painted list, so one number shows whether any text is still
    // drawn in its own colour.
    const auto darkest = [&list] {
        const QImage shot = list.Window()->viewport()->grab().toImage();
        int grey = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) grey = std::min(grey, qGray(shot.pixel(x, y)));
        return grey;
    };
    // The navy (0, 0, 192) has a qGray of 192 * 5 / 32 = 30, far below 100.
    EXPECT_LT(darkest(), 100) << "navy items";
    list.Enable(false);
    EXPECT_GE(darkest(), 200) << "nothing darker than the greyed text, selected item included";
    list.Enable(true);
    EXPECT_LT(darkest(), 100);
    // Greying changes the painting alone; the stored colour is untouched.
    EXPECT_EQ(list.ColourAt(1), QColor(0, 0, 192));
}

TEST_F(DisplaysTest, ListView2SelectionAndColourByValue)
{
    kit::ListView2 list(host.get(), 10, 10, 300, 200, {});
    list.AddColour(QColor(0, 0, 192));
    list.AddColour(QColor(160, 160, 160));
    list.AddItem(QStringLiteral("1"), QStringLiteral("Haus"), 2);
    list.AddItem(QStringLiteral("2"), QStringLiteral("Baum"), 1);
    list.AddItem(QStringLiteral("3"), QStringLiteral("Tisch"), 0);
    // Here an item's value picks its colour, not its position: item 0 has value 2 and gets the
    // second colour added, so entry 0 is one the list brings itself.
    EXPECT_EQ(list.ColourAt(0), QColor(160, 160, 160));
    // The search compares the first column and gives -1 when nothing matches.
    EXPECT_EQ(list.IndexOfText(QStringLiteral("2")), 1);
    EXPECT_EQ(list.IndexOfText(QStringLiteral("9")), -1);
    // Selected in the order 2, 0, yet GetSelected lists the rows from the top.
    list.Window()->topLevelItem(2)->setSelected(true);
    list.Window()->topLevelItem(0)->setSelected(true);
    QList<int> selected;
    EXPECT_EQ(list.GetSelected(selected), 2);
    EXPECT_EQ(selected, (QList<int> {0, 2}));
    EXPECT_TRUE(list.HasMultipleSelection());
    list.SetItem(1, QStringLiteral("2"), QStringLiteral("Bäume"));
    EXPECT_EQ(list.TextAt(1, 1), QStringLiteral("Bäume"));
    list.RemoveItem(0);
    // Row 1 has moved up to row 0 and kept its changed text.
    EXPECT_EQ(list.TextAt(0, 1), QStringLiteral("Bäume"));
}

TEST_F(DisplaysTest, ANarrowListView2FitsItsSecondColumnToItsWidth)
{
    kit::ListView2 list(host.get(), 10, 10, 180, 263, {});
    // Enough rows to overflow the height, so a vertical scroll bar can take part of the width.
    for (int i = 0; i < 20; ++i)
        list.AddItem(QStringLiteral("Bahnhof"), QStringLiteral("railway station, main station"), 0);
    host->show();
    // Lets Qt finish the layout first; widths read earlier could be out of date.
    QCoreApplication::processEvents();
    QTreeWidget *tree = list.Window();
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
    EXPECT_EQ(tree->columnWidth(0), 80);
    // Compared with the viewport, not with the tree, because a scroll bar narrows the viewport.
    EXPECT_EQ(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
}

TEST_F(DisplaysTest, PictureButtonTakesItsImagesSizeAndClicks)
{
    int presses = 0, clicks = 0;
    kit::PictureButton button(
        host.get(), 10, 10, 4100, [&] { ++presses; }, [&] { ++clicks; }, QStringLiteral("Start"));
    // The size is not passed in: it comes from the picture, 28 by 27.
    EXPECT_EQ(button.size(), QSize(28, 27));
    Move(&button, {14, 14});
    EXPECT_EQ(button.GetState(), kit::PressState::Hovered);
    Click(&button, {14, 14});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
    button.HoldDown(-1);
    // Held down without a time limit, the button ignores this click, so clicks stays at 1 until
    // HoldDown(0) enables it again.
    Click(&button, {14, 14});
    EXPECT_EQ(clicks, 1) << "held buttons are disabled";
    button.HoldDown(0);
    EXPECT_TRUE(button.IsEnabled());
}

}  // namespace
