// The member word manager and the popup word window.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "manage_fixture.h"

#include "add_word_window.h"
#include "check_box.h"
#include "info_details.h"
#include "member_word_manager.h"
#include "my_edit_multi.h"
#include "popup_word_window.h"
#include "word_file_manager.h"
#include "word_list_view.h"

#include <QTreeWidget>

using namespace manage;

namespace {

// Opens the manager on a list by id and imitates the user's row clicks, so that the tests can
// check the view, the store and the popup against each other.
class MemberWordManagerTest : public ManageTest {
protected:
    void SetUp() override
    {
        ManageTest::SetUp();
        // These are static and outlive a test, so they are set each time. The tests below count on
        // the editor closing after a save.
        AddWordWindow::clearAllWhenSaving = true;
        AddWordWindow::closeAfterSaving = true;
    }

    MemberWordManager *Open(std::int32_t list)
    {
        // The manager is opened by position, not id. An id that is not in the store would give the
        // position one past the end.
        const auto &ids = ListIds(CurrentStore());
        return OpenMemberWordManager(CurrentStore(),
                                     static_cast<int>(std::find(ids.begin(), ids.end(), list) - ids.begin()));
    }

    static void Select(WordListView *list, std::initializer_list<int> rows)
    {
        // Setting the selection from code sends no click, so the click is emitted by hand for the
        // first row given. The rows must not be empty, since the first is dereferenced.
        list->Window()->clearSelection();
        for (const int row : rows) list->Window()->topLevelItem(row)->setSelected(true);
        QTreeWidget *tree = list->Window();
        emit tree->itemClicked(tree->topLevelItem(*rows.begin()), 0);
    }
};

// Follows one word through adding and editing, checking at each step which window is enabled: the
// editor locks the manager, and the manager locks the main window.
TEST_F(MemberWordManagerTest, AddAndEditWordsThroughTheWordEditor)
{
    const auto [list, words] = MakeList(1, 1);
    MemberWordManager *m = Open(list);
    EXPECT_EQ(m->objectName(), "WordManagerMain_Window");
    EXPECT_FALSE(m->EditButton()->IsEnabled());
    Press(m->AddWordButton());
    AddWordWindow *editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(m->isEnabled());
    Type(editor->WordField(), "Apfel");
    editor->SelectType(0);
    editor->DescriptionField()->SetText("apple");
    Press(editor->SaveButton());
    EXPECT_TRUE(m->isEnabled());
    // The new word lands after the one MakeList made, so it is row 1.
    ASSERT_EQ(m->Words()->Count(), 2);
    EXPECT_EQ(m->Words()->TextAt(1, 0), "Apfel");
    EXPECT_EQ(m->Words()->TextAt(1, 1), "apple");
    EXPECT_EQ(m->Details()->Header().MemberCount, 2);
    EXPECT_FALSE(mainEnabled);  // still the manager's

    Select(m->Words(), {1});
    EXPECT_TRUE(m->EditButton()->IsEnabled());
    Press(m->EditButton());
    editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->EditMode());
    // SetText is used here because the field already holds the old word, and Type would insert
    // into it.
    editor->WordField()->SetText("Birne");
    editor->DescriptionField()->SetText("pear");
    Press(editor->SaveButton());
    EXPECT_EQ(CurrentWordEditor(), nullptr);
    EXPECT_EQ(m->Words()->TextAt(1, 0), "Birne");
    // Read from the store by the row's id, which proves that the edit was saved and not merely
    // shown.
    EXPECT_EQ(ReadWord(CurrentStore(), m->Words()->WordAt(1)).MeaningText(), u"pear");
    Press(m->ExitButton());
    EXPECT_TRUE(mainEnabled);
}

// Rows 0 and 2 are chosen with a gap between them, so a deletion that took a continuous range
// would remove the wrong word.
TEST_F(MemberWordManagerTest, DeletingTwoSelectedWordsAsksOnceInThePlural)
{
    const auto [list, words] = MakeList(3, 3);
    MemberWordManager *m = Open(list);
    Select(m->Words(), {0, 2});
    // The first round answers No, and all three words must survive it.
    AnswerNextMessageBox(MessageButton::No);
    Press(m->DeleteButton());
    EXPECT_EQ(m->Words()->Count(), 3);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->DeleteButton());
    EXPECT_EQ(boxesAnswered, 2);
    // The question is followed by a blank line and the quoted words, joined by a comma and a
    // space.
    EXPECT_EQ(shownTexts.back(), QString::fromLatin1(DeleteWordsQuestion) + "\n\n\"wA\", \"wC\"");
    ASSERT_EQ(m->Words()->Count(), 1);
    EXPECT_EQ(m->Words()->WordAt(0), words[1]);
    // The words must leave both the list and the store's own set of words, so both are read.
    EXPECT_EQ(ReadListMembers(CurrentStore(), list), std::vector<std::int32_t> {words[1]});
    EXPECT_EQ(WordIds(CurrentStore()), std::vector<std::int32_t> {words[1]});
    EXPECT_FALSE(m->EditButton()->IsEnabled());

    // The remaining word has moved up to row 0. With one word selected the question switches to
    // the singular.
    Select(m->Words(), {0});
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->DeleteButton());
    EXPECT_EQ(shownTexts.back(), QString::fromLatin1(DeleteWordQuestion) + "\n\n\"wB\"");
    EXPECT_EQ(m->Words()->Count(), 0);
}

// One word sits in two lists, and resetting it from the first must also correct the completed
// count kept in the second.
TEST_F(MemberWordManagerTest, ResetWordScoresLowersTheCompletedCountOfEveryHolder)
{
    const auto [first, words] = MakeList(2, 1, u"First");
    const auto second = CreateList(CurrentStore(), u"Second", 0, 1, 0).first;
    // Adding a word to a second list takes two calls here: one for the membership and one to raise
    // the word's count by 1.
    AddWordToList(CurrentStore(), second, words[0]);
    AdjustListCount(CurrentStore(), words[0], 1);
    MarkDoneInAll(words[0]);
    // The check is asked for the first list alone, yet the second list's count must rise as well.
    CheckCompletedWords(CurrentStore(), first);
    // Asserted before the reset; if the count were already 0, finding 0 afterwards would prove
    // nothing.
    ASSERT_EQ(Header(second).CompletedCount, 1);
    MemberWordManager *m = Open(first);
    EXPECT_EQ(m->Words()->ValueAt(0), ColourCompleted);
    Select(m->Words(), {0});
    Press(m->ResetButton());
    EXPECT_FALSE(ReadWord(CurrentStore(), words[0]).IsCompleted());
    EXPECT_EQ(Header(first).CompletedCount, 0);
    EXPECT_EQ(Header(second).CompletedCount, 0);
    EXPECT_EQ(m->Words()->ValueAt(0), ColourWaiting);
    // The details panel shows a header of its own, which has to be refreshed along with the stored
    // one.
    EXPECT_EQ(m->Details()->Header().CompletedCount, 0);
}

// Walks the popup through two words, one with a recording and one without, and counts playbacks to
// tell an automatic play from a mere change of word.
TEST_F(MemberWordManagerTest, ThePopupWordWindowFollowsTheSelectionAndPlaysWhenAsked)
{
    const auto list = CreateList(CurrentStore(), u"Zahlen", 0, 1, 0).first;
    const std::int32_t eins = WordWithRecording(list, u"eins", 800);
    const std::int32_t zwei = AddWord(list, u"zwei", false);
    SetWindowSize(CurrentStore(), list, 2);
    MemberWordManager *m = Open(list);
    Select(m->Words(), {0});
    // Selecting a row does not open the popup; it steers one that is already open.
    EXPECT_EQ(CurrentPopupWord(), nullptr);
    emit m->Words()->Window()->itemDoubleClicked(m->Words()->Window()->topLevelItem(0), 0);
    ShowPopupWord(CurrentStore(), m, m->CurrentWord());
    PopupWordWindow *popup = CurrentPopupWord();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "KanjiWindowWindow");
    EXPECT_EQ(popup->Word(), eins);
    EXPECT_EQ(popup->Recorder()->SoundBytes(), 800u);
    EXPECT_EQ(audio.startedPlaybacks().size(), 1u);  // "Auto play sound" starts checked
    // Kept to show that the picture is redrawn for the next word.
    const QImage first = popup->Image();

    Select(m->Words(), {1});
    EXPECT_EQ(popup->Word(), zwei);
    EXPECT_NE(popup->Image(), first);
    // This word has no recording, so the recorder must be emptied and not keep the 800 bytes of
    // the word before.
    EXPECT_EQ(popup->Recorder()->SoundBytes(), 0u);

    testfix::Click(popup->AutoPlayBox(), QPoint(5, 5));
    Select(m->Words(), {0});
    // Still the one playback from opening: the silent word added none, and neither did the return
    // to the first word with the box off.
    EXPECT_EQ(audio.startedPlaybacks().size(), 1u);  // not played with the box off
    popup->move(main->x() - 200, main->y() + 10);
    Press(popup->CloseButton());
    EXPECT_EQ(CurrentPopupWord(), nullptr);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::PopupWordAutoPlay), 0);
    // The place is saved relative to the main window, with x in this slot and y in the next.
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::PopupWordOffset), -200);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::PopupWordOffset + 1), 10);
}

TEST_F(MemberWordManagerTest, ThePopupFollowsInTheWordFileManagerToo)
{
    const auto [list, words] = MakeList(2, 2);
    WordFileManager *m = OpenWordFileManager(CurrentStore(), 0);
    // The popup starts on the first word, so finding the second afterwards shows that it followed
    // the click.
    ShowPopupWord(CurrentStore(), m, words[0]);
    m->Words()->SetSelected(1);
    emit m->Words()->Window()->itemClicked(m->Words()->Window()->topLevelItem(1), 0);
    ASSERT_NE(CurrentPopupWord(), nullptr);
    EXPECT_EQ(CurrentPopupWord()->Word(), words[1]);
}

}  // namespace
