// The management windows by keyboard alone: Escape closes, Tab goes round, Enter presses the
// default button, and the focus always lands on a control.
#include "manage_fixture.h"
#include "store.h"

#include "add_word_window.h"
#include "all_words_list_view.h"
#include "all_words_manager.h"
#include "check_box.h"
#include "custom_builder_window.h"
#include "export_type_window.h"
#include "general_tools_window.h"
#include "learning_list_manager.h"
#include "member_word_manager.h"
#include "new_word_file_window.h"
#include "popup_word_window.h"
#include "word_file_manager.h"

#include <QTest>
#include <QTreeWidget>

using namespace manage;

namespace {

// Sends key presses to the widget holding the focus and checks what the window does with them.
// Windows that return at once are opened first and then given the key; the export type question
// and the message box block their caller, so there a timer queued beforehand presses the key from
// inside the wait. The Tab walk records the focus after each press and compares the whole round
// with the expected order.
class KeyboardTest : public ManageTest {
protected:
    // Presses a key where the window's focus is (the window itself when nothing has it).
    static void Key(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // QTest::keyClick delivers straight to the widget it is given, so the key has to be aimed
        // at the focus widget to act like a real one.
        QWidget *at = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(at, key, modifiers);
    }
};

TEST_F(KeyboardTest, EscapeClosesEveryManagementWindow)
{
    const auto [list, words] = MakeList(3, 2, u"A");
    // The managers that take a position get 0, the word file made above. The popup needs a word
    // id, copied by an init capture because C++17 lambdas cannot capture a structured binding by
    // name.
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> windows = {
        {"general tools", [] { return OpenGeneralTools(CurrentStore()); }},
        {"word file manager", [] { return OpenWordFileManager(CurrentStore(), 0); }},
        {"member manager", [] { return OpenMemberWordManager(CurrentStore(), 0); }},
        {"learning list manager", [] { return OpenLearningListManager(CurrentStore(), 0); }},
        {"all words manager", [] { return OpenAllWordsManager(CurrentStore()); }},
        {"new word file", [] { return OpenNewWordFileWindow(CurrentStore()); }},
        {"custom builder", [] { return OpenCustomBuilder(CurrentStore()); }},
        {"add word", [this] { return OpenAddWord(CurrentStore(), main.get(), 1, {}); }},
        {"popup word",
         [this, w = words[0]] {
             ShowPopupWord(CurrentStore(), main.get(), w);
             return CurrentPopupWord();
         }},
    };
    for (const auto &[name, open] : windows) {
        // Closing may delete the window; a QPointer then turns null instead of dangling, which is
        // why the check below accepts either null or hidden.
        QPointer<QWidget> w = open();
        ASSERT_TRUE(w) << name;
        testfix::RunEvents(5);
        Key(w, Qt::Key_Escape);
        testfix::RunEvents(5);
        EXPECT_TRUE(!w || !w->isVisible()) << name;
    }

    // The export type question: Escape cancels, Enter takes the default answer.
    for (const auto &[key, answer] :
         {std::pair {Qt::Key_Escape, ExportCancelled}, std::pair {Qt::Key_Return, ExportXfl}}) {
        // Queued before the call, since ShowExportType returns only once answered; 20 ms later the
        // visible window is found by its object name and gets the key.
        QTimer::singleShot(20, [key] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "ExportType" && w->isVisible()) Key(w, key);
        });
        EXPECT_EQ(ShowExportType(main.get()), answer);
    }
}

TEST_F(KeyboardTest, TabGoesRoundTheControlsInTheirOrder)
{
    const auto [list, words] = MakeList(2, 1, u"A");
    AllWordsManager *m = OpenAllWordsManager(CurrentStore());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    EXPECT_EQ(m->CurrentWord(), -1);  // nothing chosen at first
    QTreeWidget *tree = m->Words()->Window();
    tree->setFocus();
    ASSERT_EQ(m->CurrentWord(), words[0]);  // the focus selects the first word
    std::vector<QWidget *> seen;
    // The tree already has the focus, so the empty check lets the first Tab through; the walk then
    // ends when the focus is back on the tree. Ten presses bound it should the focus not return,
    // against eight expected.
    for (int k = 0; k < 10 && (seen.empty() || m->focusWidget() != tree); ++k) {
        Key(m, Qt::Key_Tab);
        seen.push_back(m->focusWidget());
    }
    // The membership list chooses its first word file, which holds the word: "Add to List" is
    // disabled and passed by.
    const std::vector<QWidget *> expected = {m->OrphansBox(),
                                             m->EditButton(),
                                             m->MembershipList()->Window(),
                                             m->RemoveButton(),
                                             m->DeleteButton(),
                                             m->AddNewButton(),
                                             m->CloseButton(),
                                             tree};
    EXPECT_EQ(seen, expected);
    Key(m, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(m->focusWidget(), m->CloseButton());

    // Empty handlers are enough to enable these three buttons, so Tab stops at them.
    Host().allWordsManager = Host().importWordFiles = Host().customBuilder = [] {};
    m->Close();
    GeneralToolsWindow *g = OpenGeneralTools(CurrentStore());
    ASSERT_TRUE(QTest::qWaitForWindowActive(g));
    EXPECT_EQ(g->focusWidget(), g->AllWordsButton());  // the first control takes the focus
    Key(g, Qt::Key_Tab);
    EXPECT_EQ(g->focusWidget(), g->ImportButton());
    Key(g, Qt::Key_Tab, Qt::ShiftModifier);
    // From Import, the first Shift+Tab reaches All Words and this second one wraps round to Exit.
    Key(g, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(g->focusWidget(), g->ExitButton());
}

TEST_F(KeyboardTest, EnterInTheTitleCreatesTheWordFile)
{
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    Type(w->TitleField(), "Farben");
    QTest::keyClick(w->TitleField()->Field(), Qt::Key_Return);
    ASSERT_EQ(ListIds(CurrentStore()).size(), 1u);
    EXPECT_EQ(Header(ListIds(CurrentStore())[0]).Name(), u"Farben");
    EXPECT_TRUE(mainEnabled);
}

TEST_F(KeyboardTest, EnterAfterTickingTheBoxAnswersYes)
{
    MessageAnswer result;
    QTimer::singleShot(20, [] {
        auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
        ASSERT_TRUE(box);
        // The click both ticks the box and moves the focus onto it, so the Return that follows
        // goes to the check box and must still answer Yes.
        testfix::Click(box->Check(), QPoint(5, 5));
        ASSERT_EQ(box->focusWidget(), box->Check());
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    result = kit::MyMessageBoxWithCheck(main.get(), "Delete?", "Also delete all words");
    EXPECT_EQ(result, (MessageAnswer {MessageButton::Yes, true}));  // the box still ticked
}

}  // namespace
