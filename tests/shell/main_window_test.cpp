// The main window, its list and its exercise panel.
#include "store.h"
#include "store_calls.h"
#include "shell_fixture.h"

#include "check_box.h"
#include "exchange_dialogues.h"
#include "exercise_panel.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "main_window.h"
#include "single_instance.h"
#include "splash.h"
#include "startup.h"
#include "text_field.h"
#include "window_entries.h"
#include "word_file_list.h"

#include <QProcess>
#include <QStyle>

namespace {

// Destroys the window before it clears the two shared tables, the window entries and the
// exercises, and before the base fixture takes down the rest.
class MainWindowTest : public ShellTest {
protected:
    void TearDown() override
    {
        window.reset();
        Entries() = {};
        Exercises() = {};
        ShellTest::TearDown();
    }

    // The reference holds until window is reset or Open is called again, which replaces the
    // window.
    MainWindow &Open()
    {
        window = NewMainWindow();
        window->show();
        return *window;
    }

    // Makes a word file with one word and a learning list of one, so that it can be practised. A
    // name may be used more than once; custom = 1 makes it a custom word file.
    std::int32_t NewList(const std::u16string &name, int custom = 0)
    {
        const auto id = CreateList(CurrentStore(), name, custom, 1, 0).first;
        AddWord(id);
        SetWindowSize(CurrentStore(), id, 1);
        return id;
    }

    // A point 5 pixels below the row's top edge, so row 2 is hit at 2 * RowHeight + 5. It holds
    // only while the list is not scrolled.
    QPoint RowPoint(int row) const { return QPoint(60, row * WordFileList::RowHeight + 5); }

    std::unique_ptr<MainWindow> window;
};

TEST(StartPosition, CentredAtFirstStartAndAfterAMinimisedExit)
{
    const Rect work {0, 0, 1280, 1000};
    // Centred means half the space left over, rounded down: (1280 - 580) / 2 = 350 and (1000 -
    // 501) / 2 = 249.
    EXPECT_EQ(StartPosition(true, 10, 20, work, 580, 501), (Point {350, 249}));
    EXPECT_EQ(StartPosition(false, 10, 20, work, 580, 501), (Point {10, 20}));
    // Windows reports -32000 for a minimised window, so a saved position like this is no real
    // place and the window is centred instead.
    EXPECT_EQ(StartPosition(false, -32000, -32000, work, 580, 501), (Point {350, 249}));
    // A corner off the work area (a screen that is gone) is brought back onto it.
    EXPECT_EQ(StartPosition(false, 5000, -3000, work, 580, 501), (Point {work.right - 580, work.top}));
    // Each axis is brought back on its own: x goes from -900 to 0, and y from 4000 to 1000 - 501 =
    // 499.
    EXPECT_EQ(StartPosition(false, -900, 4000, work, 580, 501), (Point {work.left, work.bottom - 501}));
}

TEST_F(MainWindowTest, FirstStartOffersAndInstallsTheDemonstrationFiles)
{
    // Yes and the close box install both files; No installs nothing.
    Exercises().Register(Exercise::Connect, [](std::int32_t, bool, bool) {});
    for (const MessageButton answer : {MessageButton::Yes, MessageButton::Closed, MessageButton::No}) {
        std::vector<QString> asked;
        Entries().installDemoWordFile = [&](const QString &path) {
            // Notes the path and then really installs the file, so both the offer and its effect
            // on the store can be checked.
            asked.push_back(path);
            return InstallShippedWordFile(CurrentStore(), window.get(), path);
        };
        // Option 32 at 0 makes this a first start.
        SetOption(CurrentStore(), 32, 0);
        MainWindow &w = Open();
        // Has to be set up before Start, which does not return until the box has been answered.
        AnswerNextMessageBox(answer);
        w.Start();
        // Start records that the first start has happened, whichever answer was given.
        EXPECT_EQ(GetOption(CurrentStore(), 32), 1);
        EXPECT_EQ(boxesAnswered, 1);
        // The count is kept by the fixture and would be 2 in the next round of the loop.
        boxesAnswered = 0;
        EXPECT_TRUE(w.MainEnabled());
        EXPECT_EQ(FindChild<Splash>(&w), nullptr);
        if (answer == MessageButton::No) {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(ListIds(CurrentStore()).empty());
        } else {
            ASSERT_EQ(asked.size(), 2u) << "answer " << static_cast<int>(answer);
            EXPECT_TRUE(asked[0].endsWith("word_files/7_days_of_week_(DEMO).xfl"));
            EXPECT_TRUE(asked[1].endsWith("word_files/10_numbers_(DEMO).xfl"));
            ASSERT_EQ(w.List()->RowCount(), 2);
            EXPECT_EQ(Header(ListIds(CurrentStore())[0]).MemberCount, 7);
            EXPECT_EQ(Header(ListIds(CurrentStore())[1]).MemberCount, 10);
            EXPECT_EQ(Header(ListIds(CurrentStore())[0]).WindowCount, 7);  // every word in the learning list
            EXPECT_EQ(Header(ListIds(CurrentStore())[1]).WindowCount, 10);
            // The learner can start at once: the last file is selected and shown.
            EXPECT_EQ(w.SelectedList(), 1);
            EXPECT_EQ(w.List()->FirstSelectedRow(), 1);
            EXPECT_EQ(w.Details()->Shown(), 1);
            // Button 5 is Connect, the one exercise registered above; it is enabled because a file
            // is now selected.
            EXPECT_TRUE(w.Panel()->ButtonAt(5)->IsEnabled());
            // Start afresh for the next answer.
            const DeleteListUi silent {};
            while (!ListIds(CurrentStore()).empty()) DeleteList(CurrentStore(), 0, false, silent);
            // Goes through a copy of the word numbers, because each deletion changes the store's
            // own list.
            for (const auto id : std::vector<std::int32_t>(WordIds(CurrentStore()))) DeleteWord(CurrentStore(), id);
        }
        window.reset();
    }
}

TEST_F(MainWindowTest, SelectionIsRestoredAndClicksChangeIt)
{
    NewList(u"Tiere");
    NewList(u"Farben");
    NewList(u"Zahlen");
    MainWindow &w = Open();
    w.RestoreSelection(1);
    EXPECT_EQ(w.SelectedList(), 1);
    EXPECT_EQ(w.List()->FirstSelectedRow(), 1);
    EXPECT_EQ(w.Details()->Shown(), 1);
    EXPECT_EQ(w.Details()->Header().Name(), u"Farben");
    EXPECT_FALSE(w.ManageButton()->IsEnabled());  // no manager window in this build

    Exercises().Register(Exercise::Connect, [](std::int32_t, bool, bool) {});
    // Connect was registered after the window opened, so the buttons must be set again before its
    // button can be enabled.
    w.SetWorkButtons(true);
    EXPECT_TRUE(w.Panel()->ButtonAt(5)->IsEnabled());   // Connect
    EXPECT_FALSE(w.Panel()->ButtonAt(6)->IsEnabled());  // spelling is not built

    // The three rows have to end above y = 120 for this to hit empty space. Such a click clears
    // the selection, and with it the details and the exercise buttons.
    Click(w.List(), QPoint(60, 120));  // empty space below the rows
    EXPECT_EQ(w.SelectedList(), -1);
    EXPECT_EQ(w.Details()->Shown(), -1);
    EXPECT_FALSE(w.Panel()->ButtonAt(5)->IsEnabled());
    Click(w.List(), RowPoint(2));
    EXPECT_EQ(w.SelectedList(), 2);
    // Selecting a row enables the button again without a further call to SetWorkButtons.
    EXPECT_TRUE(w.Panel()->ButtonAt(5)->IsEnabled());
}

// A word file just imported is selected, marked, scrolled into view and shown in the details,
// and stays so when the import gives the main window back.
TEST_F(MainWindowTest, AnImportedWordFileIsSelectedAndScrolledIntoView)
{
    std::vector<std::int32_t> ids;
    // Files are listed in the order they were made, so ids[10] is "Liste 10" in row 10, and twelve
    // rows are more than the list can show at once.
    for (int i = 0; i < 12; ++i) ids.push_back(NewList(u"Liste " + FromUtf8(std::to_string(i))));
    MainWindow &w = Open();
    w.RestoreSelection(0);
    w.SetMainEnabled(false);
    w.SelectWordFile(ids[10]);
    // Enabling the window works out the selection anew; it must keep row 10 and not fall back to
    // row 0, which was selected before the import.
    w.SetMainEnabled(true);
    EXPECT_EQ(w.SelectedList(), 10);
    EXPECT_EQ(w.List()->FirstSelectedRow(), 10);
    EXPECT_EQ(w.Details()->Header().Name(), u"Liste 10");
    bool visible = false;
    // Steps of half a row cannot jump over a row that is in view.
    for (int y = 0; y < w.List()->height(); y += WordFileList::RowHeight / 2)
        visible = visible || w.List()->RowAtPoint(QPoint(60, y)) == 10;
    EXPECT_TRUE(visible);
    // Row 0 is no longer at the top, so the list has really been scrolled.
    EXPECT_NE(w.List()->RowAtPoint(QPoint(60, 5)), 0);
    // An identifier no word file has changes nothing.
    w.SelectWordFile(9999);
    EXPECT_EQ(w.SelectedList(), 10);
}

TEST_F(MainWindowTest, ExerciseButtonsStartOnTheSelectedFile)
{
    const auto first = NewList(u"Tiere");
    const auto second = NewList(u"Farben");
    struct Call {
        std::int32_t list;
        bool exclude, standalone;
    };
    std::vector<Call> calls;
    Exercises().Register(Exercise::MultichoiceGerman, [&](std::int32_t l, bool e, bool s) {
        calls.push_back({l, e, s});
    });
    MainWindow &w = Open();
    w.RestoreSelection(1);
    kit::Button *german = w.Panel()->ButtonAt(2);
    Click(german, QPoint(20, 10));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].list, second);
    EXPECT_TRUE(calls[0].exclude);
    EXPECT_TRUE(calls[0].standalone);

    // The box is ticked at first, as the first call shows; this click clears it, and the next
    // start must pass exclude as false.
    Click(w.Panel()->ExcludeBox(), QPoint(5, 5));
    EXPECT_FALSE(w.Panel()->ExcludeCompleted());
    Click(w.List(), RowPoint(0));
    Click(german, QPoint(20, 10));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].list, first);
    EXPECT_FALSE(calls[1].exclude);
    EXPECT_FALSE(w.Panel()->ButtonAt(7)->IsEnabled());  // the chain needs all five
}

TEST_F(MainWindowTest, TheExcludeBoxSitsOnAPlainBackground)
{
    MainWindow &w = Open();
    // Only the two leftmost columns of pixels are compared, so what the box draws further to the
    // right plays no part.
    const QImage shot = w.Panel()->ExcludeBox()->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(shot.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST_F(MainWindowTest, EveryButtonFitsInsideItsFrame)
{
    MainWindow &w = Open();
    // Covers x from 26 to 273 and y from 348 to 456; contains() also accepts a button that touches
    // these edges.
    const QRect management(26, 348, 248, 109);  // inside the frame box's edges
    for (kit::Button *b : {w.ManageButton(), w.ToolsButton(), w.ImportButton()})
        EXPECT_TRUE(management.contains(b->geometry())) << b->x() << "," << b->y();
    // A button's geometry is relative to its parent, so this rectangle is measured from the
    // panel's corner and not from the window's.
    const QRect panel(6, 6, 248, 257);  // inside the exercise panel's rounded border
    for (int i = 0; i < ExercisePanel::ButtonCount; ++i)
        EXPECT_TRUE(panel.contains(w.Panel()->ButtonAt(i)->geometry())) << i;
    // right() is the last column that belongs to the button, so the two do not share even one
    // column of pixels.
    EXPECT_LT(w.Panel()->ButtonAt(1)->geometry().right(), w.Panel()->ButtonAt(0)->x()) << "Review Words beside Memoras";
    EXPECT_TRUE(w.rect().contains(w.ExitButton()->geometry()));
}

TEST_F(MainWindowTest, EightWordFilesNarrowTheNameColumn)
{
    for (int i = 0; i < 7; ++i) NewList(u"Liste");
    MainWindow &w = Open();
    EXPECT_EQ(w.List()->NameColumnWidth(), 190);
    NewList(u"Liste");
    // The list was filled when the window opened, so a file made later is only taken in by a
    // refill.
    w.RefillWordFileList();
    // The eighth file needs a scroll bar, and the name column gives up its width. That width comes
    // from the style, so the test does not depend on one look.
    EXPECT_EQ(w.List()->NameColumnWidth(), 190 - w.List()->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST_F(MainWindowTest, ACustomWordFileIsNavyWithItsOwnImage)
{
    NewList(u"Gewöhnlich");
    NewList(u"Eigene", 1);
    MainWindow &w = Open();
    EXPECT_EQ(w.List()->TextColour(0), QColor(0, 0, 192));
    EXPECT_EQ(w.List()->TextColour(1), QColor(0, 0, 128));
    EXPECT_EQ(w.List()->RowImage(0), 0);
    EXPECT_EQ(w.List()->RowImage(1), 2);
    // Disabling the window changes the custom file's image from 2 to 3 and turns its text light
    // grey.
    w.SetMainEnabled(false);
    EXPECT_EQ(w.List()->RowImage(1), 3);
    EXPECT_EQ(w.List()->TextColour(1), QColor(220, 220, 220));

    // The row's text is drawn in navy.
    w.SetMainEnabled(true);
    // Takes the marking off all rows, so that the text is drawn in the file's own colour.
    w.List()->MarkSelected(-1);
    const QImage shot = w.List()->grab().toImage();
    bool navy = false;
    for (int x = 20; x < 150 && !navy; ++x)
        for (int y = WordFileList::RowHeight; y < 2 * WordFileList::RowHeight; ++y)
            if (shot.pixelColor(x, y) == QColor(0, 0, 128)) navy = true;
    // One pixel of exact navy within row 1 is enough, since smoothed letter edges have mixed
    // colours.
    EXPECT_TRUE(navy);
}

TEST_F(MainWindowTest, TheCaptionBoxesKeepTheirTopicsOverTheWindowsOwn)
{
    MainWindow &w = Open();
    const int close = MainWindow::Width - 15, minimise = MainWindow::Width - 35;
    const struct {
        QPoint at;
        // The order matters: each caption box is entered from elsewhere and left again, so its
        // topic must appear on entering and give way to topic 1 on leaving.
        int topic;
    } moves[] = {{{close, 11}, 17}, {{200, 10}, 1}, {{minimise, 11}, 19}, {{300, 330}, 1}, {{close, 11}, 17}};
    for (const auto &m : moves) {
        // The cursor position and the event have to agree, since hovering may be judged by either.
        cursor = w.mapToGlobal(m.at);
        QMouseEvent move(QEvent::MouseMove, QPointF(m.at), QPointF(cursor), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        EXPECT_EQ(w.Instructions()->CurrentTopic(), m.topic) << m.at.x() << "," << m.at.y();
    }
}

TEST_F(MainWindowTest, ReenablingAfterTheSelectedFileWentFollowsTheRules)
{
    NewList(u"A");
    NewList(u"B");
    NewList(u"C");
    MainWindow &w = Open();
    const DeleteListUi silent {};

    // The three deletions give the outcomes of SelectionAfterEnable: row 1 of 2 stays 1, row 1 of
    // 1 becomes 0, and row 0 of 0 becomes -1.
    w.RestoreSelection(1);
    w.SetMainEnabled(false);
    DeleteList(CurrentStore(), 1, false, silent);  // the file that moves into its row becomes selected
    w.SetMainEnabled(true);
    EXPECT_EQ(w.SelectedList(), 1);
    EXPECT_EQ(w.List()->FirstSelectedRow(), 1);

    w.SetMainEnabled(false);
    DeleteList(CurrentStore(), 1, false, silent);  // it was the last row: the row above
    w.SetMainEnabled(true);
    EXPECT_EQ(w.SelectedList(), 0);
    EXPECT_EQ(w.List()->FirstSelectedRow(), 0);
    // Without a registered exercise the button would be disabled anyway, and the last check below
    // would show nothing.
    Exercises().Register(Exercise::Connect, [](std::int32_t, bool, bool) {});
    w.SetWorkButtons(true);

    w.SetMainEnabled(false);
    DeleteList(CurrentStore(), 0, false, silent);  // the only one
    w.SetMainEnabled(true);
    EXPECT_EQ(w.SelectedList(), -1);
    EXPECT_EQ(w.List()->FirstSelectedRow(), -1);
    EXPECT_FALSE(w.Panel()->ButtonAt(5)->IsEnabled());
}

TEST_F(MainWindowTest, ASecondCopyRaisesTheFirstAndEnds)
{
    int raised = 0;
    SingleInstance first(QString::fromStdString(Root()));
    // Only the callback for raising is given here, as the second copy brings no files.
    first.Listen([&] { ++raised; });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    // The same data root makes this a second copy of the one listening above.
    second.start(StartFolder() + "vokabo", {"--data-root", QString::fromStdString(Root())});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The answer comes through this process's event loop.
    for (int i = 0; i < 200 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Exactly one request must arrive: the second copy asks once and then ends normally.
    EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ExitSavesPositionAndSelectionAndFadesOut)
{
    NewList(u"A");
    NewList(u"B");
    MainWindow &w = Open();
    // The saved values are compared with x() and y() and not with 123 and 45, because the platform
    // may place the window elsewhere.
    w.move(123, 45);
    w.RestoreSelection(1);
    w.CloseProgram();
    EXPECT_EQ(GetOption(CurrentStore(), 0), w.x());
    EXPECT_EQ(GetOption(CurrentStore(), 1), w.y());
    EXPECT_EQ(GetOption(CurrentStore(), 49), 1);
    // CloseProgram has finished fading when it returns; the window object itself lives on until
    // TearDown, so it can still be asked.
    EXPECT_FALSE(w.isVisible());
    // Reads the options back from the file over the held ones, so the next check sees what was
    // really saved.
    ASSERT_TRUE(LoadOptions(CurrentStore()));  // written to the file, not only held
    EXPECT_EQ(GetOption(CurrentStore(), 49), 1);
}

}  // namespace
