/*
 * Sends mouse and key input to check boxes and radio buttons and compares their values and
 * callbacks. A check box's value joins two facts in one number from 0 to 3, whether it is ticked
 * and whether it is pressed. Check boxes come from the fixture's Box, which records their
 * callbacks in one list, so a test sees both the value and what the owner was told.
 */
#include "kit_fixture.h"

#include "check_box.h"

namespace {

class ToggleTest : public KitTest {
protected:
    // The user number and new state of each callback, in order of arrival. The user number is the
    // 7 that Box passes last.
    std::vector<std::pair<int, bool>> toggles;
    kit::CheckBox *Box(const QString &caption = QStringLiteral("Exclude completed words"), int maxWidth = -1)
    {
        return new kit::CheckBox(
            host.get(), nullptr, caption, 20, 20, maxWidth, 0, false,
            [this](int user, bool checked) { toggles.emplace_back(user, checked); }, 7);
    }
};

TEST_F(ToggleTest, CheckBoxValueMachine)
{
    auto *box = Box();
    Move(box, {5, 5});
    EXPECT_TRUE(box->IsHovered());
    // 0 is unticked and 2 ticked; 1 and 3 are the same two while pressed. The four steps make two
    // whole clicks and so give two callbacks.
    const std::pair<bool, int> steps[] = {{true, 1}, {false, 2}, {true, 3}, {false, 0}};
    for (const auto &[press, value] : steps) {
        if (press)
            Press(box, {5, 5});
        else
            Release(box, {5, 5});
        EXPECT_EQ(box->GetValue(), value);
    }
    EXPECT_EQ(toggles, (std::vector<std::pair<int, bool>> {{7, true}, {7, false}}));

    // Leaving while pressed takes the press back.
    Press(box, {5, 5});
    // Stands for the cursor leaving. A press from 0 falls back to 0, and below, a press from 2
    // falls back to 2.
    box->Simulate(0);
    EXPECT_EQ(box->GetValue(), 0);
    box->SetChecked(true);
    Press(box, {5, 5});
    box->Simulate(0);
    EXPECT_EQ(box->GetValue(), 2);
}

TEST_F(ToggleTest, DisabledOrLockedCheckBoxBeepsAndKeepsItsValue)
{
    auto *box = Box();
    box->Enable(false);
    Click(box, {5, 5});
    // Enabled again before it is locked, so the second beep comes from the lock alone.
    box->Enable(true);
    box->Lock(true);
    Click(box, {5, 5});
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_TRUE(toggles.empty());
}

TEST_F(ToggleTest, CheckBoxKeysToggle)
{
    auto *box = Box();
    Key(box, Qt::Key_Space);
    EXPECT_EQ(box->GetValue(), 2);
    Key(box, Qt::Key_Return);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(toggles.size(), 2u);
}

TEST_F(ToggleTest, CheckBoxLayout)
{
    auto *twoLines = Box(QStringLiteral("Exclude completed words from every exercise"), 120);
    EXPECT_EQ(twoLines->height(), 30);
    EXPECT_EQ(twoLines->width(), 120);
    // The index of the space where the text breaks. The long single word below gives 0 although
    // its box is two lines high, so the height alone does not prove a break.
    EXPECT_GT(twoLines->BreakIndex(), 0);
    EXPECT_EQ(QStringLiteral("Exclude completed words from every exercise").at(twoLines->BreakIndex()), u' ');

    auto *noSpace = Box(QStringLiteral("Donaudampfschifffahrtsgesellschaft"), 80);
    EXPECT_EQ(noSpace->BreakIndex(), 0);
    EXPECT_EQ(noSpace->height(), 30);

    auto *bare = Box(QString());
    EXPECT_EQ(bare->size(), QSize(14, 14));
}

TEST_F(ToggleTest, TickedCheckBoxShowsATickThatGreysWhenDisabled)
{
    auto *box = Box();
    box->SetChecked(true);
    const QImage on = box->grab().toImage();
    // Rows and columns 3 to 12 leave out the frame of the 14 px box. Each comparison adds 1 for a
    // pixel darker than 160.
    int dark = 0;
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x) dark += on.pixelColor(x, y).lightness() < 160;
    EXPECT_GT(dark, 3);
    box->Enable(false);
    const QImage off = box->grab().toImage();
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x) EXPECT_GT(off.pixelColor(x, y).lightness(), 160);
}

TEST_F(ToggleTest, RadioButtonCallsBackOnlyWhenItBecomesSelected)
{
    std::vector<std::pair<int, int>> selects;
    auto onSelect = [&](int one, int user) { selects.emplace_back(one, user); };
    kit::RadioButton on(host.get(), nullptr, QStringLiteral("Test"), 20, 20, -1, true, true, onSelect, 1);
    kit::RadioButton off(host.get(), nullptr, QStringLiteral("Training"), 20, 40, -1, false, true, onSelect, 2);
    Click(&on, {5, 5});
    Click(&on, {5, 5});
    EXPECT_TRUE(selects.empty());
    EXPECT_EQ(on.GetValue(), 2);
    Click(&off, {5, 5});
    // The two clicks on the selected button stayed silent; the one on the other gives a single
    // callback with user number 2.
    EXPECT_EQ(selects, (std::vector<std::pair<int, int>> {{1, 2}}));
    EXPECT_TRUE(off.IsSelected());
    EXPECT_TRUE(on.IsSelected()) << "the owner unselects the others";
}

}  // namespace
