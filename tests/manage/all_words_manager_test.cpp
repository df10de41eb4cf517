// The all installed words manager and the custom word-file builder's window.
#include "manage_fixture.h"
#include "option_slots.h"
#include "store.h"

#include "add_word_window.h"
#include "all_words_list_view.h"
#include "all_words_manager.h"
#include "check_box.h"
#include "custom_builder_window.h"
#include "general_tools_window.h"
#include "info_details.h"
#include "learning_list_manager.h"
#include "member_word_manager.h"
#include "popup_word_window.h"
#include "word_file_manager.h"
#include "my_edit_multi.h"
#include "scroll_box.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

using namespace manage;

namespace {

// Drives the windows that manage words and word files by selecting rows, pressing buttons and
// sending keys, then compares lists, colours and enabled buttons with the store. In the managers
// the current word is the hub: the details, the membership list and the buttons follow it, whether
// a click or a key moved it. Answers to questions are queued before the press that raises them.
// The custom builder is checked the same way, from its controls to its settings and on to the word
// file it creates.
const QColor Red(255, 0, 0);

class AllWordsManagerTest : public ManageTest {
protected:
    void SetUp() override
    {
        ManageTest::SetUp();
        // These are static members of the editor and so outlast a single test, which is why they
        // are set afresh each time. Closing after a save lets CurrentWordEditor return the next
        // editor rather than the used one.
        AddWordWindow::clearAllWhenSaving = true;
        AddWordWindow::closeAfterSaving = true;
    }

    // Selecting items from code does not emit itemClicked, so the signal is sent by hand for the
    // first row given. The rows must not be empty, since the first is read unchecked, and each
    // must exist, since topLevelItem returns null out of range.
    static void Select(kit::ListView *list, std::initializer_list<int> rows)
    {
        QTreeWidget *tree = list->Window();
        tree->clearSelection();
        for (const int row : rows) tree->topLevelItem(row)->setSelected(true);
        emit tree->itemClicked(tree->topLevelItem(*rows.begin()), 0);
    }

    // Chooses the word file in the membership list.
    static void Choose(AllWordsManager *m, std::int32_t listId)
    {
        // At returns null past the last row, which ends the loop. A listId that is not in the list
        // selects nothing and leaves the selection as it was.
        for (int k = 0; m->MembershipList()->At(k); ++k)
            if (m->MembershipList()->At(k)->listId == listId) Select(m->MembershipList(), {k});
    }
};

TEST_F(AllWordsManagerTest, RemovingAWordFromItsOnlyFileTurnsItRed)
{
    const auto [a, wa] = MakeList(2, 1, u"A");
    const auto [b, wb] = MakeList(1, 1, u"B");
    // Set before the manager opens, which takes the state of its orphans box from this option.
    SetOption(CurrentStore(), OptionSlot::AllWordsShowOrphans, 1);
    AllWordsManager *m = OpenAllWordsManager(CurrentStore());
    EXPECT_EQ(m->objectName(), "WordEditor");
    EXPECT_FALSE(mainEnabled);
    ASSERT_EQ(m->Words()->Count(), 3);
    // MakeList names the words of each file from wA on, so B's single word has the same text as
    // A's first and is told apart by its row alone.
    EXPECT_EQ(m->Words()->TextAt(2, 0), "wA");  // registry order: B's word came last
    EXPECT_TRUE(m->OrphansBox()->IsChecked());
    EXPECT_FALSE(m->EditButton()->IsEnabled());

    Select(m->Words(), {0});
    EXPECT_EQ(m->CurrentWord(), wa[0]);
    EXPECT_TRUE(m->DeleteButton()->IsEnabled());
    ASSERT_EQ(m->MembershipList()->Count(), 2);
    // Dark blue marks a file that holds the current word, grey one that does not. Row 0 turns grey
    // below once A has lost the word.
    EXPECT_EQ(m->MembershipList()->ColourAt(0), QColor(0, 0, 192));
    EXPECT_EQ(m->MembershipList()->ColourAt(1), QColor(210, 210, 210));
    // Add and Remove need a chosen file as well as a current word, and exactly one of them is
    // enabled, depending on whether the file holds the word.
    Choose(m, a);
    EXPECT_FALSE(m->AddToListButton()->IsEnabled());  // A holds it already
    EXPECT_TRUE(m->RemoveButton()->IsEnabled());
    EXPECT_EQ(m->Words()->ColourAt(0), QColor(0, 0, 220));  // in the learning list
    EXPECT_EQ(m->Words()->ColourAt(1), QColor(0, 0, 220));  // waiting, never completed
    Press(m->RemoveButton());
    EXPECT_EQ(m->Words()->ColourAt(0), Red);
    // Removing takes the word out of the file but not out of the store: its count goes from 1 to 0
    // and its row stays, now as an orphan.
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).ListCount, 0);
    EXPECT_EQ(Header(a).MemberCount, 1);
    EXPECT_FALSE(m->RemoveButton()->IsEnabled());
    EXPECT_TRUE(m->AddToListButton()->IsEnabled());
    EXPECT_EQ(m->MembershipList()->ColourAt(0), QColor(210, 210, 210));

    // Hidden orphans take the colour of their learning state; shown again, red.
    m->OrphansBox()->Simulate(2);
    // Each pair of calls, 2 and then 3, flips the box once.
    m->OrphansBox()->Simulate(3);
    EXPECT_FALSE(m->Words()->OrphansShown());
    EXPECT_NE(m->Words()->ColourAt(0), Red);
    m->ShowOrphans(true);

    // Into B: no longer an orphan, and B cannot take it twice.
    Choose(m, b);
    Press(m->AddToListButton());
    // A word added to a file goes to the end of its members, so wa[0] comes after wb[0] although
    // it is older in the registry.
    EXPECT_EQ(ReadListMembers(CurrentStore(), b), (std::vector<std::int32_t> {wb[0], wa[0]}));
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).ListCount, 1);
    EXPECT_NE(m->Words()->ColourAt(0), Red);
    EXPECT_FALSE(m->AddToListButton()->IsEnabled());
    // One refresh for the removal and one for the addition. Hiding and showing orphans changes no
    // word file and adds none.
    EXPECT_EQ(mainRefreshes, 2);
    Press(m->CloseButton());
    EXPECT_TRUE(mainEnabled);
}

// Clicks a row of a list as the learner does, then presses keys in it.
static void ClickRow(kit::ListView *list, int row)
{
    // Item views take mouse input on their viewport. A real click also sets the tree's current
    // item, from which the following arrow keys move; Select does not do that.
    QTreeWidget *tree = list->Window();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(row)).center());
}

TEST_F(AllWordsManagerTest, KeyboardMovesChangeTheCurrentWordAndDeleteNamesIt)
{
    const auto [a, wa] = MakeList(3, 1, u"A");
    const auto [b, wb] = MakeList(1, 1, u"B");
    AllWordsManager *m = OpenAllWordsManager(CurrentStore());
    // The popup starts on wa[0], so finding wa[1] in it after the Down key shows that it follows
    // the current word.
    ShowPopupWord(CurrentStore(), m, wa[0]);
    ClickRow(m->Words(), 0);
    ASSERT_EQ(m->CurrentWord(), wa[0]);
    QTreeWidget *tree = m->Words()->Window();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(m->CurrentWord(), wa[1]);
    EXPECT_EQ(m->WordDetails()->Record().WordId, wa[1]);
    EXPECT_EQ(CurrentPopupWord()->Word(), wa[1]);
    EXPECT_TRUE(m->EditButton()->IsEnabled());
    QTest::keyClick(tree, Qt::Key_End);
    EXPECT_EQ(m->CurrentWord(), wb[0]);
    EXPECT_EQ(m->MembershipList()->ColourAt(1), QColor(0, 0, 192));  // B holds it
    QTest::keyClick(tree, Qt::Key_Up);
    // The plain Up left wa[2] alone selected; with Shift the selection grows to wa[1], which
    // becomes current. Two words are now selected for the deletion.
    QTest::keyClick(tree, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(m->CurrentWord(), wa[1]);

    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->DeleteButton());
    ASSERT_EQ(shownTexts.size(), 1u);
    // The names come in row order, wB before wC, though wC was selected first.
    EXPECT_TRUE(shownTexts[0].endsWith("\n\n\"wB\", \"wC\"")) << shownTexts[0].toStdString();
    EXPECT_EQ(WordIds(CurrentStore()), (std::vector<std::int32_t> {wa[0], wb[0]}));
}

// The three managers work on one store in turn, and each finds what the one before it left. With
// words[1] deleted in the first, a Down from row 0 lands on words[2] in the other two.
TEST_F(AllWordsManagerTest, KeyboardMovesChangeTheCurrentWordInEveryManager)
{
    const auto [list, words] = MakeList(3, 3, u"A");
    MemberWordManager *members = OpenMemberWordManager(CurrentStore(), 0);
    ClickRow(members->Words(), 0);
    QTest::keyClick(members->Words()->Window(), Qt::Key_Down);
    EXPECT_EQ(members->WordDetails()->Record().WordId, words[1]);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(members->DeleteButton());
    EXPECT_EQ(ReadListMembers(CurrentStore(), list), (std::vector<std::int32_t> {words[0], words[2]}));
    members->Close(true);

    LearningListManager *learning = OpenLearningListManager(CurrentStore(), 0);
    ClickRow(learning->LearningWords(), 0);
    QTest::keyClick(learning->LearningWords()->Window(), Qt::Key_Down);
    EXPECT_EQ(learning->WordDetails()->Record().WordId, words[2]);
    // Remove must act on the word the key moved to, not on the clicked one: words[2] goes back to
    // waiting while words[0] stays in the learning list.
    Press(learning->RemoveButton());
    EXPECT_EQ(ReadWord(CurrentStore(), words[2]).LearningState, StateWaiting);
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, StateInWindow);
    learning->Close(true);

    WordFileManager *files = OpenWordFileManager(CurrentStore(), 0);
    ClickRow(files->Words(), 0);
    QTest::keyClick(files->Words()->Window(), Qt::Key_Down);
    EXPECT_EQ(files->WordDetails()->Record().WordId, words[2]);
}

TEST_F(AllWordsManagerTest, DeletingAWordRemovesItEverywhereWithItsRecordings)
{
    const auto [a, wa] = MakeList(2, 1, u"A");
    const auto [b, wb] = MakeList(1, 1, u"B");
    const std::int32_t word = WordWithRecording(a, u"Haus", 64);
    AddWordToList(CurrentStore(), b, word);
    // AddWordToList leaves the word's own count alone, so the two calls belong together. Without
    // this one the count would be 1 for a word held by two files.
    AdjustListCount(CurrentStore(), word, +1);
    AllWordsManager *m = OpenAllWordsManager(CurrentStore());
    const int row = m->Words()->IndexOfWord(word);
    Select(m->Words(), {row});
    AnswerNextMessageBox(MessageButton::No);
    Press(m->DeleteButton());
    // No leaves all four words in place: two from A, one from B and Haus. The question is still
    // recorded, so two texts are expected after the second press.
    EXPECT_EQ(m->Words()->Count(), 4);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->DeleteButton());
    ASSERT_EQ(shownTexts.size(), 2u);
    EXPECT_EQ(shownTexts[0], QString::fromLatin1(DeleteStoreWordQuestion) + "\n\n\"Haus\"");
    EXPECT_EQ(m->Words()->Count(), 3);
    EXPECT_EQ(m->Words()->IndexOfWord(word), -1);
    EXPECT_FALSE(IsListMember(CurrentStore(), word, a));
    EXPECT_FALSE(IsListMember(CurrentStore(), word, b));
    EXPECT_FALSE(std::filesystem::exists(RecordingPath(CurrentStore(), word, false)));
    EXPECT_FALSE(std::filesystem::exists(WordRecordPath(CurrentStore(), word)));
    // No other word becomes current after a deletion. The membership list, the buttons and the
    // details must all fall back to their empty state.
    EXPECT_EQ(m->CurrentWord(), -1);
    EXPECT_EQ(m->MembershipList()->Count(), 0);
    EXPECT_FALSE(m->DeleteButton()->IsEnabled());
    EXPECT_FALSE(m->WordDetails()->HasWord());
}

TEST_F(AllWordsManagerTest, NewWordsAreOrphansAndEditedWordsShowTheirNewText)
{
    MakeList(1, 1);
    AllWordsManager *m = OpenAllWordsManager(CurrentStore());
    m->ShowOrphans(true);
    Press(m->AddNewButton());
    AddWordWindow *editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    Type(editor->WordField(), "Apfel");
    editor->DescriptionField()->SetText("apple");
    Press(editor->SaveButton());
    ASSERT_EQ(m->Words()->Count(), 2);
    const std::int32_t apple = m->Words()->WordAt(1);
    // A word added from this manager belongs to no word file, so its count is 0 and its row is red
    // while orphans are shown.
    EXPECT_EQ(ReadWord(CurrentStore(), apple).ListCount, 0);
    EXPECT_EQ(m->Words()->ColourAt(1), Red);

    Select(m->Words(), {1});
    Press(m->EditButton());
    // The first editor closed on saving, so the pointer has to be fetched again.
    editor = CurrentWordEditor();
    ASSERT_TRUE(editor && editor->EditMode());
    editor->WordField()->SetText("Birne");
    Press(editor->SaveButton());
    EXPECT_EQ(m->Words()->TextAt(1, 0), "Birne");
    EXPECT_EQ(m->WordDetails()->Record().WordText(), u"Birne");
    Press(m->CloseButton());
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::AllWordsShowOrphans), 1);
}

TEST_F(AllWordsManagerTest, TheLauncherOpensBothWindows)
{
    // The launcher's buttons run these hooks, which are installed before its window opens.
    Host().allWordsManager = [] { OpenAllWordsManager(CurrentStore()); };
    Host().customBuilder = [] { OpenCustomBuilder(CurrentStore()); };
    GeneralToolsWindow *tools = OpenGeneralTools(CurrentStore());
    ASSERT_TRUE(tools->AllWordsButton()->IsEnabled());
    ASSERT_TRUE(tools->CustomButton()->IsEnabled());
    Press(tools->AllWordsButton());
    ASSERT_NE(CurrentAllWordsManager(), nullptr);
    Press(CurrentAllWordsManager()->CloseButton());
    EXPECT_TRUE(mainEnabled);
    // The launcher is opened again for the second button, so the pointer from before the first
    // press is not used any more.
    Press(OpenGeneralTools(CurrentStore())->CustomButton());
    ASSERT_NE(CurrentCustomBuilder(), nullptr);
    EXPECT_FALSE(mainEnabled);
    Press(CurrentCustomBuilder()->CloseButton());
    EXPECT_TRUE(mainEnabled);
}

class CustomBuilderWindowTest : public ManageTest {};

TEST_F(CustomBuilderWindowTest, ControlsFollowTheirModesAndTheBuildClosesTheWindow)
{
    const auto [a, wa] = MakeList(2, 1, u"A");
    const auto [b, wb] = MakeList(3, 1, u"B");
    SetOption(CurrentStore(), OptionSlot::CustomDesiredSize, 2);
    CustomBuilderWindow *w = OpenCustomBuilder(CurrentStore());
    EXPECT_EQ(w->objectName(), "CustomList");
    EXPECT_EQ(w->Settings().desiredSize, 2);
    ASSERT_EQ(w->Files()->count(), 2);
    EXPECT_FALSE(w->Files()->isEnabled());
    EXPECT_FALSE(w->TypeBox(0)->IsEnabled());
    EXPECT_FALSE(w->ExerciseBox(0)->IsEnabled());
    EXPECT_TRUE(w->NoDuplicatesBox()->IsChecked());

    // File rows tick only while their source is chosen.
    emit w->Files()->itemClicked(w->Files()->item(1));
    // The signal was emitted directly and so gets past the disabled list. The handler itself has
    // to check the source mode and leave the tick alone.
    EXPECT_FALSE(w->Settings().sourceTicked[1]);
    testfix::Click(w->SourceButton(SourceTickedFiles), QPoint(5, 5));
    EXPECT_EQ(w->Settings().sourceMode, SourceTickedFiles);
    EXPECT_FALSE(w->SourceButton(SourceAllFiles)->IsSelected());
    EXPECT_TRUE(w->Files()->isEnabled());
    emit w->Files()->itemClicked(w->Files()->item(1));
    EXPECT_TRUE(w->Settings().sourceTicked[1]);
    EXPECT_EQ(w->Files()->item(1)->checkState(), Qt::Checked);

    // The type boxes and the other text; the score boxes with the score criterion.
    testfix::Click(w->TypeModeButton(1), QPoint(5, 5));
    EXPECT_TRUE(w->TypeBox(3)->IsEnabled());
    // The text field needs two things, the type mode and a tick in box 3, so it is still disabled
    // here.
    EXPECT_FALSE(w->OtherField()->IsEnabled());
    testfix::Click(w->TypeBox(3), QPoint(5, 5));
    EXPECT_TRUE(w->OtherField()->IsEnabled());
    testfix::Click(w->TypeBox(1), QPoint(5, 5));
    EXPECT_TRUE(w->Settings().typeTicked[1]);
    w->ScoreBox()->Simulate(2);
    w->ScoreBox()->Simulate(3);
    EXPECT_TRUE(w->Settings().scoreFilter);
    EXPECT_TRUE(w->ExerciseBox(4)->IsEnabled());
    // The score criterion is switched off again, so scores play no part in the build below.
    w->ScoreBox()->Simulate(2);
    w->ScoreBox()->Simulate(3);
    EXPECT_FALSE(w->ExerciseBox(4)->IsEnabled());
    // One step up takes the size from the stored 2 to 3, the value that later reaches both the
    // option and the new file's header.
    testfix::Click(w->SizeBox(), w->SizeBox()->UpRect().center());
    EXPECT_EQ(w->Settings().desiredSize, 3);

    // Without a name the window stays.
    AnswerNextMessageBox(MessageButton::Yes);
    Press(w->CreateButton());
    EXPECT_EQ(shownTexts.back(), CustomNeedsNameMessage);
    // An assertion that stops the test, because w is used again below and must still be the open
    // window.
    ASSERT_EQ(CurrentCustomBuilder(), w);
    Type(w->NameField(), "Nur Nomen");
    Press(w->CreateButton());
    EXPECT_EQ(CurrentCustomBuilder(), nullptr);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::CustomDesiredSize), 3);
    // A new word file is registered last, so the final id is the one just built.
    const std::int32_t built = ListIds(CurrentStore()).back();
    // Just file 1 was ticked, so A's words are left out and B's three keep their order.
    EXPECT_EQ(ReadListMembers(CurrentStore(), built), wb);
    EXPECT_EQ(Header(built).IsCustom, 1);
    EXPECT_EQ(Header(built).WindowSize, 3);
}

}  // namespace
