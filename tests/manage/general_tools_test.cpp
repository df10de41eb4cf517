// The general management tools launcher.
#include "manage_fixture.h"
#include "store.h"

#include "general_tools_window.h"
#include "new_word_file_window.h"

using namespace manage;

namespace {

// Drives the launcher against the current store. With no handler set in Host(), three of its
// buttons start disabled, while the new word file button works without one. The main window stays
// disabled as one window hands over to the next.
class GeneralToolsTest : public ManageTest {};

TEST_F(GeneralToolsTest, ButtonsOfUnregisteredWindowsStayDisabled)
{
    GeneralToolsWindow *w = OpenGeneralTools(CurrentStore());
    EXPECT_EQ(w->objectName(), "General Management Tools");
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(w->AllWordsButton()->IsEnabled());
    EXPECT_FALSE(w->ImportButton()->IsEnabled());
    EXPECT_FALSE(w->CustomButton()->IsEnabled());
    EXPECT_TRUE(w->NewWordFileButton()->IsEnabled());
    w->move(main->x() + 15, main->y() + 25);
    Press(w->ExitButton());
    EXPECT_TRUE(mainEnabled);
    // The place is kept relative to the main window: moving to x + 15, y + 25 leaves 15 and 25 in
    // slots 71 and 72, and the next opening adds them back.
    EXPECT_EQ(GetOption(CurrentStore(), 71), 15);
    EXPECT_EQ(GetOption(CurrentStore(), 72), 25);
    EXPECT_EQ(OpenGeneralTools(CurrentStore())->pos(), main->pos() + QPoint(15, 25));
}

TEST_F(GeneralToolsTest, HandingOverKeepsTheMainWindowGreyed)
{
    int opened = 0;
    Host().allWordsManager = [&] { ++opened; };
    GeneralToolsWindow *w = OpenGeneralTools(CurrentStore());
    ASSERT_TRUE(w->AllWordsButton()->IsEnabled());
    Press(w->AllWordsButton());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(CurrentGeneralTools(), nullptr);

    Press(OpenGeneralTools(CurrentStore())->NewWordFileButton());
    EXPECT_FALSE(mainEnabled);
    ASSERT_NE(CurrentNewWordFileWindow(), nullptr);
    Press(CurrentNewWordFileWindow()->CancelButton());
    EXPECT_TRUE(mainEnabled);
}

}  // namespace
