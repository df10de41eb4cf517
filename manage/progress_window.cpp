/*
 * Draws the study history of one word file, or of all of them, as five charts with a line of text
 * for the figure under the mouse. ShowWordFile starts a FigureReading and shows the history at
 * once; a timer then lets TakeWordStates fetch the complete figures when the word records have
 * been read. Both store the result in figures_ and call Fill, and the hover texts and PaintContent
 * read the same figures_. While reading_ is set, the chart of due reviews is hidden and a note is
 * painted in its place.
 */
#include "progress_window.h"

#include "button.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "fonts.h"
#include "manage_host.h"
#include "palette.h"
#include "store.h"
#include "study_charts.h"
#include "window_placement.h"
#include "word_files.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace manage {
namespace {

QPointer<ProgressWindow> current;

constexpr int Left = 20;
constexpr int Right = 390;
constexpr int ChartWidth = 350;
constexpr int ChartHeight = 140;
constexpr int HoverY = 552;
constexpr int LowerChartsY = 382;

// The order must match the index into StudyFigures::accuracy and ExerciseColour, since one number
// picks the name, the colour and the figures.
const char *const ExerciseNames[AccuracyExercises] = {"MultiChoice German", "MultiChoice English",
                                                      "MultiChoice Listening", "Connect", "Spelling"};
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The distance from the start of the week picks the name: 0 gives Mon and 2 gives Wed. WeekStart
// must therefore return a Monday.
QString Day(std::int32_t day)
{
    static const char *const weekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(weekdays[day - WeekStart(day)]),
                                       QString::fromStdString(DayText(day)));
}

QString Plural(std::int64_t n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

// The month's short name under each week (or slot) in which a new month begins.
std::vector<QString> WeekLabels(std::int32_t firstMonday, int weeks, int every)
{
    std::vector<QString> labels(static_cast<std::size_t>(weeks));
    // Starting at -every lets week 0 carry a label, as 0 - (-3) already reaches 3.
    int shown = -every;
    for (int w = 0; w < weeks; ++w) {
        // This needs firstMonday to be a Monday. Then a start on the 3rd is the month's first
        // Monday and one on the 10th is not, so each month qualifies once. First Mondays lie 4 or
        // 5 weeks apart: with every at 3 or 4 no month is skipped, with 8 a label in week 0 leaves
        // out the month after it.
        const CalendarTime start = DateOfDay(firstMonday + 7 * w);
        // The week holding a month's first Monday.
        if (start.day <= 7 && w - shown >= every) {
            labels[static_cast<std::size_t>(w)] = QString::fromLatin1(MonthNames[start.month - 1]);
            shown = w;
        }
    }
    return labels;
}

}  // namespace

ProgressWindow::ProgressWindow(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("ProgressWindow"), QStringLiteral("Progress at a Glance"), Width, Height),
      store_(store)
{
    AddHeading(23, 30, QStringLiteral("Progress of:"));
    // Item 0 stands for all word files, so index - 1 is the position in ListIds and -1 means all.
    wordFiles_ = new kit::DropDownBox(
        this, 130, 28, 250, 20, [this](int index, int) { ShowWordFile(index - 1); }, 0, 0);
    wordFiles_->AddItem(QStringLiteral("All Word Files"));
    for (const std::int32_t id : ListIds(store_)) {
        // A file whose header cannot be read still gets an item; without it, later items would
        // point at the wrong identifiers.
        ListHeader h;
        wordFiles_->AddItem(ReadListHeader(store_, id, h) ? QString::fromStdU16String(h.Name())
                                                          : QStringLiteral("Word file %1").arg(id));
    }
    kit::CentreOver(this, owner);

    AddHeading(23, 60, QStringLiteral("Answers per day"), 11);
    heatMap_ = new kit::HeatMapChart(this, Left, 78, [this](int i) { SetHover(DayHover(i)); });
    AddHeading(23, 196, QStringLiteral("Words graduated, in all"), 11);
    graduated_ = new kit::BarChart(this, Left, 214, ChartWidth, ChartHeight, kit::colour::Text,
                                   [this](int i) { SetHover(GraduatedHover(i)); });
    AddHeading(Right + 3, 196, QStringLiteral("Words in the Learning List"), 11);
    listSize_ = new kit::BarChart(this, Right, 214, ChartWidth, ChartHeight, QColor(70, 95, 200),
                                  [this](int i) { SetHover(ListSizeHover(i)); });
    AddHeading(23, 364, QStringLiteral("Right at the first try, per month"), 11);
    accuracy_ = new kit::LineChart(this, Left, LowerChartsY, ChartWidth, ChartHeight,
                                   [this](int i) { SetHover(AccuracyHover(i)); });
    AddHeading(Right + 3, 364, QStringLiteral("Reviews coming due, per week"), 11);
    due_ = new kit::BarChart(this, Right, LowerChartsY, ChartWidth, ChartHeight, kit::ExerciseColour(3),
                             [this](int i) { SetHover(DueHover(i)); });
    // Polls the running reading every 15 ms. The timer is started by ShowWordFile and stopped when
    // the figures are complete or the window closes.
    statesTimer_ = new QTimer(this);
    statesTimer_->setInterval(15);
    connect(statesTimer_, &QTimer::timeout, this, [this] { TakeWordStates(); });
    close_ = AddButton(Width - 80, Height - 33, QStringLiteral("Close"), QStringLiteral("Close the Progress Window"),
                       80, [this] { Close(); });
    // Comes last because it fills the charts, starts the timer and may set the drop-down box, so
    // these must exist.
    ShowWordFile(-1);
}

void ProgressWindow::ShowWordFile(int position)
{
    const auto &ids = ListIds(store_);
    // A position outside the list, such as -1, selects all word files.
    const bool one = position >= 0 && position < static_cast<int>(ids.size());
    // Ends the old reading before the new one is built; assignment alone would build the new one
    // while the old still lived.
    reading_.reset();
    reading_ = std::make_unique<FigureReading>(store_, one ? ids[static_cast<std::size_t>(position)] : -1);
    figures_ = reading_->HistoryOnly();
    statesTimer_->start();
    // The box already agrees when the choice came from it, and is set only when the call came from
    // elsewhere.
    if (wordFiles_->Selection() != (one ? position + 1 : 0)) wordFiles_->SetSelection(one ? position + 1 : 0);
    Fill();
    SetHover({});
}

void ProgressWindow::TakeWordStates()
{
    if (!reading_ || !reading_->WordStatesRead()) return;
    statesTimer_->stop();
    figures_ = reading_->Finish();
    // Must be cleared before Fill, which shows the chart of due reviews only when no reading is
    // under way.
    reading_.reset();
    Fill();
}

void ProgressWindow::Fill()
{
    const StudyFigures &f = figures_;
    std::vector<QString> heatLabels = WeekLabels(f.firstDay, HeatMapDays / 7, 3);
    heatMap_->SetDays(f.answersPerDay, f.today - f.firstDay, heatLabels);
    const std::vector<QString> pastLabels = WeekLabels(f.firstWeek, PastWeeks, 8);
    std::vector<int> cumulative = f.graduatedCumulative;
    // The history's running total starts from the words completed before it. With 12 completed
    // earlier, totals of 0, 3 and 5 become bars of 12, 15 and 17.
    for (int &c : cumulative) c += f.before.completed;
    graduated_->SetBars(cumulative, pastLabels, f.before.completed);
    listSize_->SetBars(f.learningListSize, pastLabels);
    std::vector<std::vector<int>> series;
    std::vector<QColor> colours;
    for (int e = 0; e < AccuracyExercises; ++e) {
        std::vector<int> percent;
        // Whole-number percent, rounded down: 2 right of 3 gives 66. A month without questions
        // gets -1, which keeps it apart from a month with 0 percent right.
        for (const Accuracy &a : f.accuracy[static_cast<std::size_t>(e)])
            percent.push_back(a.asked ? a.right * 100 / a.asked : -1);
        series.push_back(percent);
        colours.push_back(kit::ExerciseColour(e));
    }
    std::vector<QString> months;
    // Every second month is left without a name, beginning with the second. Taking the remainder
    // by 12 works because firstMonth counts months from a January.
    for (int m = 0; m < AccuracyMonths; ++m)
        months.push_back(m % 2 == 1 ? QString() : QString::fromLatin1(MonthNames[(f.firstMonth + m) % 12]));
    accuracy_->SetSeries(series, colours, months);
    due_->SetBars(f.dueWeeks, WeekLabels(WeekStart(f.today), DueWeeks, 4));
    // These figures depend on the word records, so the chart stays hidden until they have been
    // read.
    due_->setVisible(!reading_);
    update();
}

void ProgressWindow::SetHover(QString text)
{
    // Moving the mouse within one bar gives the same text, and no repaint is needed then.
    if (text == hoverText_) return;
    hoverText_ = std::move(text);
    // Repaints just the strip of the hover line, which ends 20 pixels before the Close button.
    update(0, HoverY - 2, Width - 100, 40);
}

// As in the other hover methods, a negative index means that nothing is pointed at; the empty text
// makes PaintContent show its hint. Any other index must lie within the figures, as it is not
// checked further.
QString ProgressWindow::DayHover(int index) const
{
    if (index < 0) return {};
    return QStringLiteral("%1: %2").arg(
        Day(figures_.firstDay + index),
        Plural(figures_.answersPerDay[static_cast<std::size_t>(index)], "answer", "answers"));
}

QString ProgressWindow::GraduatedHover(int week) const
{
    if (week < 0) return {};
    const std::size_t w = static_cast<std::size_t>(week);
    // The total adds the earlier completed words just as Fill does, so that text and bar agree.
    QString text = QStringLiteral("Week of %1: %2 graduated, %3 in all")
                       .arg(Day(figures_.firstWeek + 7 * week))
                       .arg(figures_.graduatedPerWeek[w])
                       .arg(figures_.graduatedCumulative[w] + figures_.before.completed);
    if (figures_.before.completed > 0)
        text += QStringLiteral(" (%1 completed before the history)").arg(figures_.before.completed);
    return text;
}

QString ProgressWindow::ListSizeHover(int week) const
{
    if (week < 0) return {};
    const int size = figures_.learningListSize[static_cast<std::size_t>(week)];
    const QString when = QStringLiteral("Week of %1: ").arg(Day(figures_.firstWeek + 7 * week));
    // A negative size marks a week whose size is not known, while 0 is a real, empty Learning
    // List.
    return when + (size < 0 ? QStringLiteral("not known yet")
                            : Plural(size, "word", "words") + QStringLiteral(" in the Learning List"));
}

QString ProgressWindow::AccuracyHover(int month) const
{
    if (month < 0) return {};
    const int m = figures_.firstMonth + month;
    // Months are counted from January 1970: 14 leaves remainder 2 and quotient 1, which gives Mar
    // 1971.
    QString text = QStringLiteral("%1 %2:").arg(QString::fromLatin1(MonthNames[m % 12])).arg(1970 + m / 12);
    bool any = false;
    for (int e = 0; e < AccuracyExercises; ++e) {
        const Accuracy &a = figures_.accuracy[static_cast<std::size_t>(e)][static_cast<std::size_t>(month)];
        // Exercises without questions are left out, which also avoids dividing by zero below.
        if (a.asked == 0) continue;
        text += QStringLiteral(" %1 %2% (%3 of %4);")
                    .arg(QString::fromLatin1(ExerciseNames[e]))
                    .arg(a.right * 100 / a.asked)
                    .arg(a.right)
                    .arg(a.asked);
        any = true;
    }
    // Each entry ends with a semicolon, and chopped(1) removes the last one.
    return any ? text.chopped(1) : text + QStringLiteral(" nothing answered");
}

// Weeks count from the start of the current week, the same origin that Fill uses for the labels.
// Week 0 also holds the overdue reviews, which the text mentions.
QString ProgressWindow::DueHover(int week) const
{
    if (week < 0) return {};
    const int n = figures_.dueWeeks[static_cast<std::size_t>(week)];
    return QStringLiteral("Week of %1: %2 coming due%3")
        .arg(Day(WeekStart(figures_.today) + 7 * week), Plural(n, "review", "reviews"),
             week == 0 ? QStringLiteral(" (overdue ones included)") : QString());
}

void ProgressWindow::PaintContent(QPainter &p)
{
    const StudyFigures &f = figures_;
    int year = 0;
    for (const int n : f.answersPerDay) year += n;
    kit::DrawStyledText(p, 410, 30, QStringLiteral("Streak: %1").arg(Plural(f.streak, "day", "days")), 12, 2, true);
    kit::DrawStyledText(p, 560, 30, QStringLiteral("Last year: %1").arg(Plural(year, "answer", "answers")), 12, 2,
                        true);
    p.setFont(kit::KitFont(kit::kTahoma, 11));
    // The exercises' colours under the accuracy chart.
    int x = Left;
    for (int e = 0; e < AccuracyExercises; ++e) {
        p.fillRect(x, 528, 9, 9, kit::ExerciseColour(e));
        p.setPen(kit::colour::Text);
        const QString name =
            QString::fromLatin1(ExerciseNames[e]).replace(QStringLiteral("MultiChoice "), QStringLiteral("MC "));
        kit::DrawTextAt(p, x + 12, 526, name);
        // The text begins 12 pixels after the colour square's left edge, so a name 60 pixels wide
        // moves the next entry on by 82.
        x += 14 + p.fontMetrics().horizontalAdvance(name) + 8;
    }
    p.setPen(kit::colour::Text);
    // Tells apart a store without imported words and one whose imported words simply have low
    // counts.
    const QString before = f.before.words == 0
                               ? QStringLiteral("Before the history: nothing imported with scores")
                               : QStringLiteral("Before the history: %1 imported, %2 asked, %3 right, %4 completed")
                                     .arg(Plural(f.before.words, "word", "words"))
                                     .arg(f.before.asked)
                                     .arg(f.before.right)
                                     .arg(f.before.completed);
    kit::DrawTextAt(p, Right, 526, before);
    if (reading_)
        kit::DrawTextAt(p, Right + 3, LowerChartsY + ChartHeight / 2 - 6,
                        QStringLiteral("Reading the word records..."));
    p.setPen(kit::colour::Emphasis);
    p.setFont(kit::KitFont(kit::kTahoma, 12));
    kit::DrawTextAt(p, Left + 3, HoverY,
                    hoverText_.isEmpty() ? QStringLiteral("Point at a day or a bar to see its figures.") : hoverText_);
}

void ProgressWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    // The timer and the reading are ended here, not left to the destructor, as the window object
    // may outlive this call.
    statesTimer_->stop();
    reading_.reset();
    Dispose();
    SetMainEnabled(true);
}

ProgressWindow *OpenProgressWindow(Store &store)
{
    if (current) current->Close();
    // Has to follow the Close above, which enables the main window again.
    SetMainEnabled(false);
    return ShowInFront(current, new ProgressWindow(store, Host().mainWindow));
}

ProgressWindow *CurrentProgressWindow()
{
    // A window that is hidden but not yet destroyed counts as none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
