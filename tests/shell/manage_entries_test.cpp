// The main window's ways into the management windows.
#include "store.h"
#include "store_calls.h"
#include "shell_fixture.h"

#include "general_tools_window.h"
#include "learning_list_manager.h"
#include "main_window.h"
#include "manage_entries.h"
#include "manage_host.h"
#include "window_entries.h"
#include "word_file_list.h"
#include "word_file_manager.h"

namespace {

// Owns the main window and undoes the process-wide registrations that opening it needs, so that
// one test's entries and host do not reach the next.
class ManageEntriesTest : public ShellTest {
protected:
    void TearDown() override
    {
        // The management windows can be children of the main window, so they are closed while it
        // still exists, and the events this leaves behind are run before it is destroyed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != window.get()) w->close();
        QCoreApplication::processEvents();
        window.reset();
        Entries() = {};
        manage::Host() = {};
        ShellTest::TearDown();
    }

    // The program's main window over one word file, the management windows registered.
    std::int32_t OpenMainWindowWithAWordFile()
    {
        // The list and its word must be in the store first, because NewMainWindow loads the store
        // as it stands at that moment.
        const auto list = CreateList(CurrentStore(), u"Tiere", 0, 1, 0).first;
        AddWord(list);
        RegisterManageWindows(CurrentStore());
        window = NewMainWindow();
        AttachManageWindows(window.get());
        window->show();
        window->RestoreSelection(0);
        return list;
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(ManageEntriesTest, ManageSelectedAndGeneralToolsOpenTheirWindowsAndGiveTheMainWindowBack)
{
    const auto list = OpenMainWindowWithAWordFile();
    // Stops here when a button is off, so that a null window further down means the opening itself
    // failed.
    ASSERT_TRUE(window->ManageButton()->IsEnabled());
    ASSERT_TRUE(window->ToolsButton()->IsEnabled());

    Click(window->ManageButton(), QPoint(10, 10));
    manage::WordFileManager *m = manage::CurrentWordFileManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ListId(), list);
    EXPECT_FALSE(window->MainEnabled());
    Click(m->ExitButton(), QPoint(10, 10));
    // The next click needs the main window enabled again, so this also guards the second half of
    // the test.
    EXPECT_TRUE(window->MainEnabled());

    Click(window->ToolsButton(), QPoint(10, 10));
    manage::GeneralToolsWindow *tools = manage::CurrentGeneralTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(window->MainEnabled());
    Click(tools->ExitButton(), QPoint(10, 10));
    EXPECT_TRUE(window->MainEnabled());
}

TEST_F(ManageEntriesTest, TheWordFileManagerHandsOverToTheLearningListManager)
{
    const auto list = OpenMainWindowWithAWordFile();
    Click(window->ManageButton(), QPoint(10, 10));
    manage::WordFileManager *m = manage::CurrentWordFileManager();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->LearningListButton()->IsEnabled());
    Click(m->LearningListButton(), QPoint(10, 10));
    manage::LearningListManager *learning = manage::CurrentLearningListManager();
    ASSERT_NE(learning, nullptr);
    EXPECT_EQ(learning->ListId(), list);
    // The parent is the main window and not the manager that handed over. The main window stays
    // disabled across the handover, and a single exit enables it again.
    EXPECT_EQ(learning->parentWidget(), window.get());
    EXPECT_FALSE(window->MainEnabled());
    Click(learning->ExitButton(), QPoint(10, 10));
    EXPECT_TRUE(window->MainEnabled());
}

}  // namespace
