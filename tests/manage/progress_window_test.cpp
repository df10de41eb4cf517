// The progress window: opened from the General Management Tools, its charts filled from the study
// history, hovering a day or a bar, one word file or all.
#include "manage_fixture.h"
#include "store.h"

#include "drop_down_box.h"
#include "general_tools_window.h"
#include "palette.h"
#include "progress_window.h"
#include "study_charts.h"
#include "study_history.h"

#include <QElapsedTimer>

using namespace manage;

namespace {

// Fills the study history through a fake clock and reads the charts back by hovering over computed
// points.
class ProgressWindowTest : public ManageTest {
protected:
    void TearDown() override
    {
        // The history is closed while the store it belongs to still exists; the base TearDown
        // comes after.
        CloseStudyHistory(CurrentStore());
        ManageTest::TearDown();
    }

    // Finds a button by its exact position within its parent, or gives null if none is there, so
    // moving the button in the layout breaks the caller.
    static kit::Button *ButtonAt(QWidget *window, QPoint at)
    {
        for (kit::Button *b : window->findChildren<kit::Button *>())
            if (b->pos() == at) return b;
        return nullptr;
    }

    static QPoint Centre(const kit::charts::Box &b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

    static void WaitForWordRecords(ProgressWindow *w)
    {
        // Keeps the event loop turning while the word records are read, for at most 10 seconds.
        // Running out of time fails the assertion below instead of hanging the test.
        QElapsedTimer waited;
        waited.start();
        while (w->ReadingWordRecords() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(w->ReadingWordRecords());
    }
};

// The answers are laid out so that each figure can be worked out by hand: one wrong answer on
// Tuesday, then two right and one wrong on Wednesday, with one word completed.
TEST_F(ProgressWindowTest, OpensFromTheToolsShowsTheHistoryAndItsFiguresOnHover)
{
    const auto [animals, a] = MakeList(6, 3, u"Animals");
    const auto [colours, c] = MakeList(4, 2, u"Colours");
    // Midnight plus nine hours, so adding 86400 seconds below lands on Wednesday at the same time
    // of day.
    clock.now = FakeClock::At(2026, 3, 10) + 9 * 3600;  // a Tuesday
    RecordAnswer(CurrentStore(), animals, a[0], 1, false);
    clock.now += 86400;
    RecordAnswer(CurrentStore(), animals, a[0], 1, true);
    RecordAnswer(CurrentStore(), animals, a[1], 1, true);
    RecordAnswer(CurrentStore(), colours, c[0], 5, false);
    MarkDoneInAll(a[2]);
    CheckCompletedWords(CurrentStore(), animals);

    GeneralToolsWindow *tools = OpenGeneralTools(CurrentStore());
    kit::Button *open = ButtonAt(tools, {34, 208});
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->IsEnabled());
    Press(open);
    ProgressWindow *w = CurrentProgressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CurrentGeneralTools(), nullptr);
    EXPECT_FALSE(mainEnabled);
    // One entry for all word files together and one for each of the two lists.
    EXPECT_EQ(w->WordFileBox()->Count(), 3);
    // Answers on two days running, Tuesday and Wednesday.
    EXPECT_EQ(w->Figures().streak, 2);
    // The history shows at once; the reviews coming due once the word records are read.
    EXPECT_TRUE(w->ReadingWordRecords());
    EXPECT_FALSE(w->DueChart()->isVisible());
    WaitForWordRecords(w);
    EXPECT_TRUE(w->DueChart()->isVisible());
    EXPECT_EQ(w->Figures().streak, 2);

    // Today's cell is the busiest: darkest, and its figures show on hover.
    kit::HeatMapChart *heat = w->HeatMap();
    // Cells are numbered in days from the first day of the history figures, so today's is the
    // difference of the two.
    const int today = w->Figures().today - w->Figures().firstDay;
    const QPoint cell = Centre(kit::charts::HeatCell(heat->Area(), kit::HeatMapChart::Cell, today));
    EXPECT_EQ(heat->grab().toImage().pixelColor(cell + QPoint(-3, -3)), kit::colour::Text);
    // Two days back is Monday, which has no answers and shows the empty grey.
    EXPECT_EQ(heat->grab().toImage().pixelColor(
                  Centre(kit::charts::HeatCell(heat->Area(), kit::HeatMapChart::Cell, today - 2)) + QPoint(-3, -3)),
              kit::Grey(236));
    testfix::Move(heat, cell);
    EXPECT_EQ(w->HoverText(), "Wed 2026-03-11: 3 answers");
    testfix::Move(heat, Centre(kit::charts::HeatCell(heat->Area(), kit::HeatMapChart::Cell, today - 1)));
    EXPECT_EQ(w->HoverText(), "Tue 2026-03-10: 1 answer");

    kit::BarChart *graduated = w->GraduatedChart();
    const kit::charts::Box plot = graduated->Plot();
    // Two pixels in from the lower right corner falls on the last bar, the current week.
    testfix::Move(graduated, {plot.x + plot.w - 2, plot.y + plot.h - 2});
    EXPECT_EQ(w->HoverText(), "Week of Mon 2026-03-09: 1 graduated, 1 in all");
    testfix::Move(w->ListSizeChart(), {plot.x + plot.w - 2, plot.y + plot.h - 2});
    EXPECT_EQ(w->HoverText(), "Week of Mon 2026-03-09: 5 words in the Learning List");
    const kit::charts::Box accuracy = w->AccuracyChart()->Plot();
    testfix::Move(w->AccuracyChart(), {accuracy.x + accuracy.w - 2, accuracy.y + 5});
    // Two of three right is 66.67 percent, shown cut off to 66 and not rounded.
    EXPECT_EQ(w->HoverText(), "Mar 2026: MultiChoice German 66% (2 of 3); Spelling 0% (0 of 1)");
    // The plot is divided into 26 weeks. Bar 3 starts 21 days after Monday 9 March, on 30 March.
    testfix::Move(w->DueChart(), {plot.x + 3 * plot.w / 26 + 2, plot.y + 5});
    EXPECT_EQ(w->HoverText(), "Week of Mon 2026-03-30: 0 reviews coming due");
    // Bar 12 is 84 days on, which gives Monday 1 June.
    testfix::Move(w->DueChart(), {plot.x + 12 * plot.w / 26 + 2, plot.y + 5});  // 1 June: three months on
    EXPECT_EQ(w->HoverText(), "Week of Mon 2026-06-01: 1 review coming due");

    // One word file: only its own answers.
    w->ShowWordFile(1);
    WaitForWordRecords(w);
    EXPECT_EQ(w->WordFileBox()->Selection(), 2);
    // One record and a streak of one day match Colours, which was answered once, on Wednesday.
    EXPECT_EQ(w->Figures().records, 1u);
    EXPECT_EQ(w->Figures().streak, 1);
    // Zero stands for all word files, so the four answers are back.
    w->ShowWordFile(0);
    EXPECT_EQ(w->Figures().records, 4u);

    Press(w->CloseButton());
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(CurrentProgressWindow(), nullptr);
}

// Scores that arrive by import have no dated answers, so they must show up in the separate
// "before" figures.
TEST_F(ProgressWindowTest, ImportedScoresShowAsBeforeTheHistory)
{
    const auto [list, w] = MakeList(3, 3);
    WordRecord r = ReadWord(CurrentStore(), w[0]);
    // The counts are set straight in the record and written before RecordImport is called. The
    // other two words have none, so one word is expected.
    r.AskedCount[1] = 9;
    r.CorrectCount[1] = 6;
    WriteWord(CurrentStore(), r, w[0]);
    RecordImport(CurrentStore(), list, w);
    ProgressWindow *p = OpenProgressWindow(CurrentStore());
    EXPECT_EQ(p->Figures().before.words, 1);
    EXPECT_EQ(p->Figures().before.asked, 9);
    EXPECT_EQ(p->Figures().before.right, 6);
    p->Close();
}

}  // namespace
