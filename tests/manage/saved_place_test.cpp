// Every management window keeps its place as an offset from its owner when it closes, and opens
// there again.
#include "manage_fixture.h"
#include "store.h"

#include "add_word_window.h"
#include "all_words_manager.h"
#include "custom_builder_window.h"
#include "general_tools_window.h"
#include "learning_list_manager.h"
#include "member_word_manager.h"
#include "option_slots.h"
#include "popup_word_window.h"
#include "word_file_manager.h"

#include <QScreen>
#include <QTest>

using namespace manage;

namespace {

// Adds nothing to the fixture; it gives the suite its own name.
class SavedPlaceTest : public ManageTest {};

// Each window is opened, moved, closed with Escape and opened again. The first half checks the
// saved offset, the second the place it reopens at.
TEST_F(SavedPlaceTest, EveryManagementWindowReopensWhereItWasLeft)
{
    const auto [list, words] = MakeList(3, 2, u"A");
    // The slot holds the x offset and the slot after it the y offset. The function hides that the
    // windows open with different arguments.
    struct Case {
        const char *name;
        int slot;
        std::function<QWidget *()> open;
    };
    const std::vector<Case> cases = {
        {"general tools", OptionSlot::GeneralToolsOffset, [] { return OpenGeneralTools(CurrentStore()); }},
        {"word file manager", OptionSlot::WordFileManagerOffset, [] { return OpenWordFileManager(CurrentStore(), 0); }},
        {"member manager", OptionSlot::MemberManagerOffset, [] { return OpenMemberWordManager(CurrentStore(), 0); }},
        {"learning list manager", OptionSlot::LearningListManagerOffset,
         [] { return OpenLearningListManager(CurrentStore(), 0); }},
        {"all words manager", OptionSlot::AllWordsManagerOffset, [] { return OpenAllWordsManager(CurrentStore()); }},
        {"custom builder", OptionSlot::CustomBuilderOffset, [] { return OpenCustomBuilder(CurrentStore()); }},
        {"add word", OptionSlot::AddWordOffset, [this] { return OpenAddWord(CurrentStore(), main.get(), 1, {}); }},
        {"popup word", OptionSlot::PopupWordOffset,
         [this, w = words[0]] {
             // Showing the popup and getting hold of its window are separate calls.
             ShowPopupWord(CurrentStore(), main.get(), w);
             return CurrentPopupWord();
         }},
    };
    // Negative on both axes, so the test also covers windows placed left of and above their owner.
    const QPoint offset(-60, -70);
    int reopenedChecked = 0;
    for (const Case &c : cases) {
        // A guarded pointer, because closing may delete the window; it then turns null instead of
        // dangling.
        QPointer<QWidget> w = c.open();
        ASSERT_TRUE(w) << c.name;
        w->move(main->pos() + offset);
        // The key goes to the focused widget, as a real one would, or to the window itself if
        // nothing has focus.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        testfix::RunEvents(5);
        EXPECT_EQ(GetOption(CurrentStore(), c.slot), offset.x()) << c.name;
        EXPECT_EQ(GetOption(CurrentStore(), c.slot + 1), offset.y()) << c.name;

        w = c.open();
        // A window taller or wider than the screen is pulled back inside it instead.
        if (w->screen()->availableGeometry().contains(QRect(main->pos() + offset, w->size()).adjusted(0, 0, 4, 4))) {
            EXPECT_EQ(w->pos(), main->pos() + offset) << c.name;
            ++reopenedChecked;
        }
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        testfix::RunEvents(5);
        // Deleted or merely hidden both count as closed.
        EXPECT_TRUE(!w || !w->isVisible()) << c.name;
    }
    // Without this the test could pass with every comparison of places skipped; at least five of
    // the eight windows must have been compared.
    EXPECT_GE(reopenedChecked, 5);
}

}  // namespace
