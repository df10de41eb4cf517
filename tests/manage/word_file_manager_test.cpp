// The Word File Manager and the export it leads to.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "manage_fixture.h"

#include "check_box.h"
#include "drop_down_box.h"
#include "export_type_window.h"
#include "export_word_file.h"
#include "info_details.h"
#include "member_word_manager.h"
#include "popup_word_window.h"
#include "word_file_manager.h"
#include "word_list_view.h"
#include "xfl_import.h"
#include "text_import.h"

#include <QTreeWidget>
#include <filesystem>

using namespace manage;

namespace {

// Opens the Word File Manager on word files built in the store and follows the ways out of it:
// leaving, deleting, exporting and handing over to the member manager, along with filtering and
// resetting. The manager is opened by a word file's position, so PositionOf turns an identifier
// into one. Questions and the export type window come up while a button press is being handled, so
// a test arranges its answers before the press. Results are then read from the store, the
// manager's own views and mainEnabled, which tells whether the main window was given back.
class WordFileManagerTest : public ManageTest {
protected:
    void TearDown() override
    {
        // The chooser stays set after a test ends, and the ones installed here refer to local
        // variables of their test. It is removed so that no later export can call it with those
        // variables gone.
        SetSaveFileChooser({});
        ManageTest::TearDown();
    }

    static int PositionOf(std::int32_t list)
    {
        const auto &ids = ListIds(CurrentStore());
        // An identifier that is not in the store gives the number of word files, which is one past
        // the last valid position.
        return static_cast<int>(std::find(ids.begin(), ids.end(), list) - ids.begin());
    }

    static void SelectRow(WordListView *list, int row)
    {
        // Selects the row and then emits the tree's own click signal, so that whatever listens for
        // a click runs as it would for a user. The row must exist, because topLevelItem returns
        // null outside the range.
        list->SetSelected(row);
        QTreeWidget *tree = list->Window();
        emit tree->itemClicked(tree->topLevelItem(row), 0);
    }

    // Answers the export type window: its type and the recordings box.
    void AnswerExportType(int type)
    {
        // Looks for the window after 20 ms and, if it is not up yet, arms itself again, so it can
        // be called before the press that opens the window. If the window never appears it goes on
        // trying for as long as events run.
        QTimer::singleShot(20, [this, type] {
            ExportTypeWindow *w = nullptr;
            // The visibility test passes over an export type window that has been closed but not
            // yet destroyed, which matters when a test exports several times.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *found = dynamic_cast<ExportTypeWindow *>(top); found && found->isVisible()) w = found;
            if (!w) {
                AnswerExportType(type);
                return;
            }
            // ExportXfl clicks nothing except OK, so it relies on the window opening with that
            // type chosen and the recordings box off.
            if (type == ExportText) testfix::Click(w->TextButton(), QPoint(5, 5));
            if (type == ExportXflWithRecordings) testfix::Click(w->RecordingsBox(), QPoint(5, 5));
            Press(type == ExportCancelled ? w->CancelButton() : w->OkButton());
        });
    }
};

TEST_F(WordFileManagerTest, TheLearningListFilterListsItsMembersInOrderAndIsRemembered)
{
    const auto [list, words] = MakeList(5, 2);
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), list);  // words 1 and 2 learn now
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(m->objectName(), "WordFileManagerMain_Window");
    EXPECT_EQ(m->Words()->Count(), 5);
    m->FilterBox()->SetSelection(1);
    m->SetFilter(1);
    ASSERT_EQ(m->Words()->Count(), 2);
    // Row 1 tells the two orders apart: among all the words it would be words[1], but in the
    // learning list of words 1 and 2 it is words[2].
    SelectRow(m->Words(), 1);
    EXPECT_EQ(m->CurrentWord(), words[2]);  // row k is the k-th learning-list member
    EXPECT_EQ(m->WordDetails()->Record().WordId, words[2]);
    EXPECT_EQ(m->Words()->ValueAt(0), ColourInWindow);
    Press(m->ExitButton());
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::WordFileFilter), 1);

    // A second manager is opened to show that the filter is read back from the stored option and
    // applied to both the box and the rows.
    WordFileManager *again = OpenWordFileManager(CurrentStore(), PositionOf(list));
    EXPECT_EQ(again->Filter(), 1);
    EXPECT_EQ(again->FilterBox()->Selection(), 1);
    EXPECT_EQ(again->Words()->Count(), 2);
    EXPECT_FALSE(again->LearningListButton()->IsEnabled());  // that window registers later
}

TEST_F(WordFileManagerTest, ResetClearsScoresWhereverTheWordsAreHeld)
{
    const auto [first, words] = MakeList(3, 1, u"First");
    const auto second = CreateList(CurrentStore(), u"Second", 0, 1, 0).first;
    // Membership and the word's own count of holders are changed by separate calls, so the two are
    // made together to keep them in step.
    for (const std::int32_t w : words) {
        AddWordToList(CurrentStore(), second, w);
        AdjustListCount(CurrentStore(), w, 1);
    }
    SetWindowSize(CurrentStore(), second, 2);
    AddAskedCount(CurrentStore(), words[0], 1, 4);
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), first);
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(first));

    AnswerNextMessageBox(MessageButton::No);  // No: nothing happens
    Press(m->ResetButton());
    EXPECT_TRUE(ReadWord(CurrentStore(), words[0]).IsCompleted());

    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->ResetButton());
    EXPECT_EQ(shownTexts.back(), QString::fromLatin1(ResetQuestion));
    EXPECT_FALSE(ReadWord(CurrentStore(), words[0]).IsCompleted());
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).AskedCount[1], 0);
    // Completion is recorded in the word, which both word files hold. Resetting through the first
    // must therefore lower the completed count of the second too.
    EXPECT_EQ(Header(first).CompletedCount, 0);
    EXPECT_EQ(Header(second).CompletedCount, 0);
    // The first word file has a learning list of one, and the reset fills it again from its first
    // member.
    EXPECT_EQ(Header(first).WindowCount, 1);
    EXPECT_EQ(m->Details()->Header().CompletedCount, 0);
    EXPECT_EQ(m->Words()->ValueAt(0), ColourInWindow);
    EXPECT_TRUE(m->isEnabled());
}

TEST_F(WordFileManagerTest, DeleteAsksAndRemovesTheWordFile)
{
    const auto [list, words] = MakeList(2, 1);
    const int before = static_cast<int>(ListIds(CurrentStore()).size());
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    AnswerNextMessageBox(MessageButton::No);
    Press(m->DeleteButton());
    EXPECT_EQ(static_cast<int>(ListIds(CurrentStore()).size()), before);
    EXPECT_TRUE(mainEnabled);
    // Answering No keeps the word file but still closes the manager, unlike the reset question,
    // which leaves it open.
    EXPECT_EQ(CurrentWordFileManager(), nullptr);

    m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    AnswerNextMessageBox(MessageButton::Yes, true);  // and its words with it
    Press(m->DeleteButton());
    EXPECT_EQ(static_cast<int>(ListIds(CurrentStore()).size()), before - 1);
    // The two words were held by this word file alone and the store has no others, so deleting
    // them with it leaves no words at all.
    EXPECT_TRUE(WordIds(CurrentStore()).empty());
    EXPECT_TRUE(mainEnabled);
}

TEST_F(WordFileManagerTest, ExportOfAllThreeTypesReadsBackAsTheWordFile)
{
    // The slash cannot stand in a file name, so the proposed name further down is expected to have
    // an underscore in its place.
    const auto list = CreateList(CurrentStore(), u"Tiere/Zoo", 0, 1, 0).first;
    const std::int32_t a = WordWithRecording(list, u"Hund", 600);
    const std::int32_t b = AddWord(list, u"Katze", false);
    SetWindowSize(CurrentStore(), list, 2);
    QString proposed;
    const std::string folder = Root() + "exports/";
    int n = 0;
    // The chooser stands in for the file dialog. It notes the proposed path and returns a numbered
    // one, giving out1.xfl, out2.xfl and out3.txt over the three exports.
    SetSaveFileChooser([&](QWidget *, const QString &path, const QString &, const QString &suffix) {
        proposed = path;
        return QString::fromStdString(folder) + QString("out%1.").arg(++n) + suffix;
    });

    for (const int type : {ExportXfl, ExportXflWithRecordings, ExportText}) {
        WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
        AnswerExportType(type);
        Press(m->ExportButton());
        EXPECT_TRUE(mainEnabled);
        const std::string path = folder + "out" + std::to_string(n) + (type == ExportText ? ".txt" : ".xfl");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(proposed, QString::fromStdString(folder) + (type == ExportText ? "Tiere_Zoo.txt" : "Tiere_Zoo.xfl"));

        // The import makes a new word file with its own copies of the words in the same store, so
        // originals and copies can be compared directly.
        const auto result = type == ExportText ? exchange::ImportTextFile(CurrentStore(), path, "back", {}, {})
                                               : exchange::ImportXfl(CurrentStore(), path, {}, {});
        ASSERT_TRUE(result.imported);
        const auto back = ReadListMembers(CurrentStore(), result.listId);
        ASSERT_EQ(back.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            // The first word added must come back first: k = 0 is compared with a and k = 1 with
            // b.
            const WordRecord original = ReadWord(CurrentStore(), k == 0 ? a : b),
                             copy = ReadWord(CurrentStore(), back[k]);
            EXPECT_EQ(copy.WordText(), original.WordText());
            EXPECT_EQ(copy.MeaningText(), original.MeaningText());
        }
        const bool withSound = type == ExportXflWithRecordings;
        // The word at 0 is the one with a recording. Of the three types, only XFL with recordings
        // brings it back; the other two must leave HasSound at 0.
        EXPECT_EQ(ReadWord(CurrentStore(), back[0]).HasSound, withSound ? 1 : 0);
        if (withSound) {
            EXPECT_EQ(sound::ReadSoundFile(RecordingPath(CurrentStore(), back[0], false)),
                      sound::ReadSoundFile(RecordingPath(CurrentStore(), a, false)));
        }
    }

    // Cancelling the type writes nothing and gives the main window back.
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    AnswerExportType(ExportCancelled);
    Press(m->ExportButton());
    // The count is still 3, so the chooser was not asked for a fourth file after the type was
    // cancelled.
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(mainEnabled);
}

TEST_F(WordFileManagerTest, AnExportThatCannotBeWrittenSaysSoNamingTheFile)
{
    const auto [list, words] = MakeList(1, 1);
    // The folder does not exist, so the file cannot be created and the export has to report it.
    const QString target = QString::fromStdString(Root()) + "no-such-folder/out.xfl";
    SetSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) { return target; });
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    AnswerExportType(ExportXfl);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->ExportButton());
    ASSERT_EQ(shownTexts.size(), 1u);
    EXPECT_TRUE(shownTexts[0].contains(target)) << shownTexts[0].toStdString();
    EXPECT_TRUE(mainEnabled);
}

// "Delete this Word File" is set off, and a double click on "Reset Scores & Learning List" is
// queued before the deletion is handled. Whichever comes first wins: the manager, once it has a
// question open or has begun to close, takes no more input, so only one question is ever asked.
TEST_F(WordFileManagerTest, InputQueuedBehindAQuestionOrAClosingManagerIsDropped)
{
    struct Case {
        const char *name;
        bool byReturn;   // Return starts the button's short press; a click deletes at once
        bool resetWins;  // the queued double click reaches Reset before the deletion starts
    };
    for (const Case c : {Case {"Return, then a double click", true, true}, Case {"a click", false, false}}) {
        SCOPED_TRACE(c.name);
        const auto [list, words] = MakeList(2, 1);
        WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
        // Both runs share one fixture, so the texts and the count left by the first are cleared
        // before the second.
        shownTexts.clear();
        boxesAnswered = 0;
        // Every question is answered Yes (with its tick), slower than the button's short press.
        QTimer answerer;
        // A repeating timer answers however many questions appear, so an unwanted second one would
        // be counted and not left hanging.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            if (!box || !box->isVisible()) return;
            shownTexts.push_back(box->Text());
            ++boxesAnswered;
            // Check() is null for a question without a tick box, so the box is clicked only where
            // there is one.
            if (box->Check()) testfix::Click(box->Check(), QPoint(5, 5));
            Press(box->OkOrYes());
        });
        answerer.start(400);

        kit::Button *reset = m->ResetButton();
        const QPoint at(10, 10);
        const auto queueDoubleClick = [reset, at] {
            // A real double click arrives as press, release, double click, release. On a release
            // the button is no longer among those held, hence NoButton there.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                      QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
                // postEvent takes ownership of the event, so it has to be made with new. It is
                // delivered later, when the event loop runs.
                QCoreApplication::postEvent(reset, new QMouseEvent(type, QPointF(at), QPointF(reset->mapToGlobal(at)),
                                                                   Qt::LeftButton, held, Qt::NoModifier));
            }
        };
        if (c.byReturn) {
            m->DeleteButton()->SetFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent handles the key before it returns, so a local event is enough here. The
            // double click queued next can reach Reset while Delete's short press is still
            // running.
            QApplication::sendEvent(m->DeleteButton(), &enter);
            queueDoubleClick();
        } else {
            // Here the double click is queued first, so it is already waiting when the click on
            // Delete opens its question.
            queueDoubleClick();
            Press(m->DeleteButton());
        }
        // At 400 ms between ticks, 1300 ms leaves room for three of them, at about 400, 800 and
        // 1200, so a second question would have time to be answered and spoil the count.
        testfix::RunEvents(1300);
        answerer.stop();

        ASSERT_EQ(boxesAnswered, 1);
        EXPECT_EQ(shownTexts[0] == QString::fromLatin1(ResetQuestion), c.resetWins) << shownTexts[0].toStdString();
        const bool stillThere = std::find(ListIds(CurrentStore()).begin(), ListIds(CurrentStore()).end(), list) !=
                                ListIds(CurrentStore()).end();
        EXPECT_EQ(stillThere, c.resetWins);
        EXPECT_EQ(CurrentWordFileManager(), c.resetWins ? m : nullptr);
        if (c.resetWins) {
            EXPECT_TRUE(m->isEnabled());
            // After a reset the manager is still open, so it is closed by hand and given time to
            // finish before the next case opens another.
            m->Close(true);
            testfix::RunEvents(20);
        }
        EXPECT_TRUE(mainEnabled);
    }
}

TEST_F(WordFileManagerTest, TheMembersButtonHandsOverWithTheMainWindowStillGreyed)
{
    const auto [list, words] = MakeList(2, 1);
    WordFileManager *m = OpenWordFileManager(CurrentStore(), PositionOf(list));
    SelectRow(m->Words(), 1);
    // The popup is opened with the manager as its owner, so that the press below also shows what
    // happens to it when the manager goes.
    ShowPopupWord(CurrentStore(), m, m->CurrentWord());
    ASSERT_NE(CurrentPopupWord(), nullptr);
    Press(m->MembersButton());
    EXPECT_EQ(CurrentPopupWord(), nullptr);  // it closed with its manager
    // The main window stays greyed because the member manager takes over directly, for the same
    // word file.
    EXPECT_FALSE(mainEnabled);
    ASSERT_NE(CurrentMemberWordManager(), nullptr);
    EXPECT_EQ(CurrentMemberWordManager()->ListId(), list);
}

}  // namespace
