// The Learning List Manager window: its search, adding and removing words by hand, and what it
// remembers.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "manage_fixture.h"

#include "check_box.h"
#include "info_details.h"
#include "learning_list_manager.h"
#include "learning_list_rules.h"
#include "popup_word_window.h"
#include "word_file_manager.h"
#include "word_list_view.h"

#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

using namespace manage;

namespace {

// Drives the window by its own controls and compares what it lists with what the store holds.
// WordFile sets up a word file whose first words are learning, Open finds its position and shows
// the window, and Select and DoubleClick stand in for the mouse. Adding and removing are checked
// in the learning list, the colour values of the results, the word records and the word file
// headers. Row numbers follow member order after Show All and rank order after a search.
class LearningListManagerTest : public ManageTest {
protected:
    LearningListManager *Open(std::int32_t list)
    {
        // The window is opened by position, not by id. An id missing from ListIds would give the
        // position one past the end, so pass one that exists.
        const auto &ids = ListIds(CurrentStore());
        return OpenLearningListManager(CurrentStore(),
                                       static_cast<int>(std::find(ids.begin(), ids.end(), list) - ids.begin()));
    }

    static void Select(WordListView *list, std::initializer_list<int> rows)
    {
        // Rows are selected directly, then one itemClicked for the first of them stands for the
        // user's click. `rows` must not be empty, as its first element is read.
        list->Window()->clearSelection();
        for (const int row : rows) list->Window()->topLevelItem(row)->setSelected(true);
        QTreeWidget *tree = list->Window();
        emit tree->itemClicked(tree->topLevelItem(*rows.begin()), 0);
    }

    static void DoubleClick(WordListView *list, int row)
    {
        QTreeWidget *tree = list->Window();
        // Item views take mouse events in their viewport, and visualItemRect gives viewport
        // coordinates, so both the point and the event belong there.
        const QPoint at = tree->visualItemRect(tree->topLevelItem(row)).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(at), QPointF(tree->viewport()->mapToGlobal(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &click);
    }

    // The colour a row is drawn in.
    static QColor Drawn(WordListView *list, int row) { return list->ColourAt(row); }

    static std::vector<QString> Texts(WordListView *list)
    {
        std::vector<QString> texts;
        for (int k = 0; k < list->Count(); ++k) texts.push_back(list->TextAt(k));
        return texts;
    }

    // A word file of these words, the first `size` in its learning list.
    std::pair<std::int32_t, std::vector<std::int32_t>> WordFile(std::initializer_list<std::u16string> texts, int size,
                                                                const std::u16string &name = u"Tiere")
    {
        const auto list = CreateList(CurrentStore(), name, 0, 1, 0).first;
        std::vector<std::int32_t> words;
        for (const auto &t : texts) words.push_back(AddWord(list, t));
        // Setting the size after the words are in puts the first `size` of them into the learning
        // list: Haus, Maus, Hase with size 2 leaves Haus and Maus learning and Hase waiting.
        SetWindowSize(CurrentStore(), list, size);
        return {list, words};
    }
};

TEST_F(LearningListManagerTest, OpensFromTheWordFileManagerAndRemembersTheSearchMode)
{
    const auto [list, words] = WordFile({u"Haus", u"Maus", u"Hase"}, 2);
    Host().learningListManager = [](int position) { OpenLearningListManager(CurrentStore(), position); };
    WordFileManager *files = OpenWordFileManager(CurrentStore(), 0);
    ASSERT_TRUE(files->LearningListButton()->IsEnabled());
    Press(files->LearningListButton());
    LearningListManager *m = CurrentLearningListManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CurrentWordFileManager(), nullptr);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(m->objectName(), "LearningListManagerMain_Window");
    EXPECT_EQ(m->size(), QSize(662, 479));
    EXPECT_EQ(m->ListId(), list);
    EXPECT_EQ(Texts(m->LearningWords()), (std::vector<QString> {"Haus", "Maus"}));
    EXPECT_EQ(m->Details()->Header().WindowCount, 2);
    EXPECT_EQ(m->Mode(), SearchByWord);
    EXPECT_TRUE(m->ModeButton(SearchByWord)->IsSelected());
    EXPECT_FALSE(m->SearchButton()->IsEnabled());
    EXPECT_FALSE(m->AddWordButton()->IsEnabled());
    EXPECT_FALSE(m->RemoveButton()->IsEnabled());

    testfix::Click(m->ModeButton(SearchByMeaning), QPoint(5, 5));
    EXPECT_EQ(m->Mode(), SearchByMeaning);
    EXPECT_FALSE(m->ModeButton(SearchByWord)->IsSelected());
    // Leaving must refresh the main window; the count is compared with its value before Exit,
    // since the number of earlier refreshes does not matter here.
    const int refreshesBefore = mainRefreshes;
    Press(m->ExitButton());
    EXPECT_TRUE(mainEnabled);
    EXPECT_GT(mainRefreshes, refreshesBefore);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::LearningListSearchMode), SearchByMeaning);

    m = Open(list);
    EXPECT_EQ(m->Mode(), SearchByMeaning);
    EXPECT_TRUE(m->ModeButton(SearchByMeaning)->IsSelected());
    EXPECT_FALSE(m->ModeButton(SearchByWord)->IsSelected());
    m->Close(true);
}

TEST_F(LearningListManagerTest, SearchRanksTheResultsAndShowAllListsMembersInOrder)
{
    const auto [list, words] = WordFile({u"Maus", u"Bahn", u"Haus", u"Uhr", u"Hase"}, 1);
    SetExerciseDone(CurrentStore(), words[4], DoneCompleted, 1);  // completed: grey
    // The done flag was written directly, so the completed counts of the word files holding the
    // word are brought into line here.
    RecountCompletedWherever(CurrentStore(), words[4]);
    LearningListManager *m = Open(list);
    Type(m->SearchField(), "HAUS");
    EXPECT_TRUE(m->SearchButton()->IsEnabled());
    Press(m->SearchButton());
    EXPECT_FALSE(m->SearchButton()->IsHeld());
    // HAUS finds Haus first despite the case, and the other words follow by rank rather than being
    // left out. With a size of 1 only Maus is learning, so row 0 is a waiting word.
    EXPECT_EQ(Texts(m->Results()), (std::vector<QString> {"Haus", "Maus", "Hase", "Bahn", "Uhr"}));
    EXPECT_EQ(m->Results()->TextAt(0, 1), "house");
    EXPECT_EQ(m->Results()->ValueAt(0), ColourInWindow);  // waiting words look like learning ones here
    EXPECT_EQ(m->Results()->ValueAt(1), ColourInWindow);
    EXPECT_EQ(m->Results()->ValueAt(2), ColourCompleted);
    EXPECT_EQ(Drawn(m->Results(), 0), QColor(0, 0, 220));
    EXPECT_EQ(Drawn(m->Results(), 2), QColor(165, 165, 165));

    m->SearchField()->SetText("");
    EXPECT_FALSE(m->SearchButton()->IsEnabled());
    Press(m->ShowAllButton());
    EXPECT_EQ(Texts(m->Results()), (std::vector<QString> {"Maus", "Bahn", "Haus", "Uhr", "Hase"}));

    // Enter in the search field searches too.
    Type(m->SearchField(), "uhr");
    QTest::keyClick(m->SearchField()->Field(), Qt::Key_Return);
    EXPECT_EQ(m->Results()->TextAt(0), "Uhr");

    Press(m->ShowAllButton());
    // Show All has put the rows back in member order, so row 2 is words[2], Haus.
    Select(m->Results(), {2});
    EXPECT_EQ(m->CurrentWord(), words[2]);
    EXPECT_EQ(m->WordDetails()->Record().WordId, words[2]);
    EXPECT_TRUE(m->AddWordButton()->IsEnabled());
    DoubleClick(m->Results(), 2);
    ASSERT_NE(CurrentPopupWord(), nullptr);
    EXPECT_EQ(CurrentPopupWord()->Word(), words[2]);
    Select(m->LearningWords(), {0});
    // An open popup follows the selection: one click in the other list switches it from words[2]
    // to words[0].
    EXPECT_EQ(CurrentPopupWord()->Word(), words[0]);
    EXPECT_TRUE(m->RemoveButton()->IsEnabled());
    m->Close(true);
    EXPECT_EQ(CurrentPopupWord(), nullptr);
}

TEST_F(LearningListManagerTest, AddingAfterDecliningTheCompletedWordQuestionStopsTheRemainingRows)
{
    const auto [list, words] = WordFile({u"Eins", u"Zwei", u"Drei", u"Vier", u"Fünf"}, 1);
    SetExerciseDone(CurrentStore(), words[2], DoneCompleted, 1);  // Drei was completed a while ago
    // A completed word keeps a time as its LearningState; 86400 seconds before now makes it a day
    // old.
    SetLearningState(CurrentStore(), words[2], static_cast<std::int32_t>(clock.now - 86400), 0);
    RecountCompletedWherever(CurrentStore(), words[2]);
    LearningListManager *m = Open(list);
    Press(m->ShowAllButton());
    Select(m->Results(), {1, 2, 3});
    AnswerNextMessageBox(MessageButton::No);
    Press(m->AddWordButton());
    EXPECT_EQ(shownTexts, (std::vector<QString> {CompletedWordQuestion}));
    // Rows 1 to 3 are taken in order: Zwei is added, Drei raises the question, and No ends the
    // run, so Vier stays waiting. What was added before the question remains, giving 1 + 1 = 2
    // entries.
    EXPECT_EQ(Texts(m->LearningWords()), (std::vector<QString> {"Eins", "Zwei"}));
    EXPECT_EQ(m->Results()->ValueAt(1), ColourInWindow);
    EXPECT_EQ(m->Results()->ValueAt(2), ColourCompleted);
    EXPECT_EQ(ReadWord(CurrentStore(), words[3]).LearningState, StateWaiting);
    EXPECT_TRUE(ReadWord(CurrentStore(), words[2]).IsCompleted());
    EXPECT_EQ(Header(list).WindowCount, 2);
    EXPECT_EQ(m->Details()->Header().WindowCount, 2);

    // Now agreed: the flags go and the word learns again.
    Select(m->Results(), {2});
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->AddWordButton());
    EXPECT_EQ(Texts(m->LearningWords()), (std::vector<QString> {"Eins", "Zwei", "Drei"}));
    EXPECT_EQ(m->Results()->ValueAt(2), ColourInWindow);
    EXPECT_FALSE(ReadWord(CurrentStore(), words[2]).IsCompleted());
    EXPECT_EQ(Header(list).CompletedCount, 0);
    m->Close(true);
}

TEST_F(LearningListManagerTest, AWordAlreadyInTheListOnlyShowsTheMessage)
{
    const auto [list, words] = WordFile({u"Eins", u"Zwei"}, 1);
    LearningListManager *m = Open(list);
    Press(m->ShowAllButton());
    Select(m->Results(), {0});
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->AddWordButton());
    EXPECT_EQ(shownTexts, (std::vector<QString> {AlreadyInListMessage}));
    EXPECT_EQ(Texts(m->LearningWords()), (std::vector<QString> {"Eins"}));
    EXPECT_EQ(Header(list).WindowCount, 1);
    m->Close(true);
}

TEST_F(LearningListManagerTest, RemovingTwoSelectedWordsLowersEveryHoldersCountByTwo)
{
    const auto [list, words] = WordFile({u"Eins", u"Zwei", u"Drei", u"Vier"}, 3);
    const auto [other, otherWords] = WordFile({u"Hund"}, 1, u"Andere");
    for (const std::int32_t w : {words[0], words[2]}) {
        AddWordToList(CurrentStore(), other, w);
        // AddWordToList makes the membership, and this records on the word that one more file
        // holds it. Both words are learning already, so `other` goes from 1 entry to 3.
        AdjustListCount(CurrentStore(), w, 1);
    }
    ASSERT_EQ(Header(other).WindowCount, 3);
    LearningListManager *m = Open(list);
    Type(m->SearchField(), "drei");
    Press(m->SearchButton());
    ASSERT_EQ(m->Results()->TextAt(0), "Drei");
    Select(m->LearningWords(), {0, 2});
    Press(m->RemoveButton());
    // Eins and Drei leave, 3 - 2 = 1; Vier is not drawn in to fill the size of 3.
    EXPECT_EQ(Header(list).WindowCount, 1);
    EXPECT_EQ(Header(other).WindowCount, 1);
    EXPECT_EQ(Texts(m->LearningWords()), (std::vector<QString> {"Zwei"}));
    // A search gives waiting words ColourInWindow, but a listed word that has just been removed by
    // hand turns to ColourWaiting.
    EXPECT_EQ(m->Results()->ValueAt(0), ColourWaiting);  // the removed member, where it is listed
    EXPECT_EQ(Drawn(m->Results(), 0), QColor(0, 0, 128));
    EXPECT_FALSE(m->RemoveButton()->IsEnabled());
    EXPECT_EQ(m->Details()->Header().WindowCount, 1);
    m->Close(true);
}

}  // namespace
