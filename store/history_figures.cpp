/*
 * Turns study history records into daily, weekly and monthly figures and prints them as JSON or
 * text. FigureCounter fixes its calendar windows when it is built, Add counts one record at a
 * time, and Finish derives totals, list sizes, the streak and due reviews on a copy. FigureReading
 * feeds it the history first, then lets worker threads collect the learning states from the word
 * records, and its own Finish joins them for the complete figures. Days are plain integers, so a
 * position in a window comes from subtraction and division.
 */
#include "history_figures.h"

#include "binary_io.h"
#include "data_root.h"
#include "store.h"
#include "word_files.h"
#include "word_record.h"
#include "words.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <span>
#include <thread>
#include <map>
#include <unordered_map>

std::int32_t DayNumber(const CalendarTime &date)
{
    // Days from the civil calendar, proleptic Gregorian.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and year 399 of that era.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March as 0, which puts the leap day at the very end of the shifted year.
    const int mp = (date.month + 9) % 12;
    // The fraction gives the days before the month: 31 for April (mp 1), 61 for May (mp 2).
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1 January 1970, era is 4 and doe 135080, which add
    // up to 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

CalendarTime DateOfDay(std::int32_t day)
{
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // The corrections take out leap days before dividing. Day 1460 is the leap day ending the
    // fourth year: 1459 / 365 gives year 3, where a plain division would give 4.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Day 0 gives -3, the Monday before it. The second modulo keeps the remainder from going negative
// on earlier days: day -4 has remainder 6 and gives -10.
std::int32_t WeekStart(std::int32_t day)
{
    // Day 0 was a Thursday.
    return day - (((day + 3) % 7) + 7) % 7;
}

std::string DayText(std::int32_t day)
{
    const CalendarTime d = DateOfDay(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

bool FigureScope::Holds(const HistoryRecord &r) const
{
    if (wordFile < 0) return true;
    if (r.wordFile == wordFile) return true;
    // A record that names no word file counts through its word's membership; one that names
    // another file is left out even if the word is a member here. The binary search needs members
    // sorted.
    return r.wordFile < 0 && std::binary_search(members.begin(), members.end(), r.word);
}

namespace {

// January 1970 is 0 and December 2025 is 55 * 12 + 11 = 671; MonthText reverses this.
int MonthNumber(const CalendarTime &d)
{
    return (d.year - 1970) * 12 + d.month - 1;
}

// Local days of history times. Records come in time order, so the calendar is asked once per
// quarter hour that has records (every time zone's offset is a whole number of quarter hours).
class DayCache {
public:
    explicit DayCache(const Clock &clock) : clock_(clock) {}
    std::int32_t Day(std::int64_t t)
    {
        const std::int64_t slot = t / 900;
        // Slot -1 matches no time from 0 on, so the first such call asks the clock.
        if (slot != slot_) {
            slot_ = slot;
            date_ = clock_.Local(t);
            day_ = DayNumber(date_);
        }
        return day_;
    }
    // Belongs to the latest Day call, so Day must be called first for the same record.
    const CalendarTime &Date() const { return date_; }

private:
    const Clock &clock_;
    std::int64_t slot_ = -1;
    CalendarTime date_;
    std::int32_t day_ = 0;
};

std::int32_t DueDay(std::int32_t completedAt, const FigureInputs &in, const Clock &clock)
{
    if (in.reviewInDays)
        return DayNumber(
            clock.Local(static_cast<std::int64_t>(completedAt) + std::int64_t {in.reviewInterval} * 86400));
    const CalendarTime c = clock.Local(completedAt);
    const int m = c.month - 1 + in.reviewInterval;
    // An interval in months falls due on the first of the month. November plus 3 gives m = 13,
    // hence February of the next year.
    return DayNumber({c.year + m / 12, m % 12 + 1, 1});
}

struct CountStep {
    std::int32_t day;
    std::int32_t wordFile;
    int count;
};

}  // namespace

struct FigureCounter::Tally {
    Tally(FigureScope s, const Clock &c) : scope(std::move(s)), clock(c), days(c)
    {
        const CalendarTime nowDate = clock.Local(clock.Now());
        f.today = DayNumber(nowDate);
        thisWeek = WeekStart(f.today);
        // The window ends with the current week, so it starts 52 weeks before this Monday and its
        // last entries can lie in the future.
        f.firstDay = thisWeek - (HeatMapDays / 7 - 1) * 7;
        f.firstWeek = thisWeek - (PastWeeks - 1) * 7;
        f.firstMonth = MonthNumber(nowDate) - (AccuracyMonths - 1);
        f.answersPerDay.assign(HeatMapDays, 0);
        f.graduatedPerWeek.assign(PastWeeks, 0);
        f.graduatedCumulative.assign(PastWeeks, 0);
        f.learningListSize.assign(PastWeeks, -1);
        for (auto &a : f.accuracy) a.assign(AccuracyMonths, {});
        f.dueWeeks.assign(DueWeeks, 0);
    }

    FigureScope scope;
    // Held by reference: the clock must outlive the counter, since Finish uses it again for due
    // days.
    const Clock &clock;
    DayCache days;
    StudyFigures f;
    std::int32_t thisWeek = 0;
    // Days with answers, in the order first seen (mostly one entry per day, as records come in
    // time order); sorted at the end.
    std::vector<std::int32_t> activeDays;
    std::vector<CountStep> countSteps;
    int graduatedEarlier = 0;
};

FigureCounter::FigureCounter(FigureScope scope, const Clock &clock)
    : t_(std::make_unique<Tally>(std::move(scope), clock))
{}

FigureCounter::~FigureCounter() = default;

void FigureCounter::Add(const HistoryRecord &r)
{
    Tally &t = *t_;
    StudyFigures &f = t.f;
    if (!t.scope.Holds(r)) return;
    ++f.records;
    const std::int32_t day = t.days.Day(r.time);
    switch (r.kind) {
    case HistoryKind::Answer:
    case HistoryKind::Shown: {
        // Comparing with the last entry is enough for records in time order. A repeated day would
        // not change the streak, which just asks whether a day is present.
        if (t.activeDays.empty() || t.activeDays.back() != day) t.activeDays.push_back(day);
        if (day >= f.firstDay && day - f.firstDay < HeatMapDays)
            ++f.answersPerDay[static_cast<std::size_t>(day - f.firstDay)];
        const int month = MonthNumber(t.days.Date()) - f.firstMonth;
        // A Shown record makes the day active but says nothing about accuracy. The slot and month
        // tests also guard the two indexes below.
        if (r.kind == HistoryKind::Answer && r.exercise >= 1 && r.exercise <= AccuracyExercises && month >= 0 &&
            month < AccuracyMonths) {
            Accuracy &a = f.accuracy[r.exercise - 1u][static_cast<std::size_t>(month)];
            ++a.asked;
            if (r.right) ++a.right;
        }
        break;
    }
    case HistoryKind::Graduated: {
        // A graduation dated after this week is counted in the last entry. The value is negative
        // for weeks before the window, and the next test keeps those from being used as an index.
        const int week = std::min((WeekStart(day) - f.firstWeek) / 7, PastWeeks - 1);
        if (WeekStart(day) < f.firstWeek)
            ++t.graduatedEarlier;
        else
            ++f.graduatedPerWeek[static_cast<std::size_t>(week)];
        // A graduation also reports its word file's list size in a, so it shares the step below.
        [[fallthrough]];
    }
    case HistoryKind::Readmitted:
    case HistoryKind::Reset:
        if (r.a != UnknownCount && r.wordFile >= 0) t.countSteps.push_back({day, r.wordFile, r.a});
        break;
    case HistoryKind::Imported:
        // Here a and b are the asked and right counts brought along, and the right flag marks a
        // completed word. A word with neither answers nor completion is not counted.
        if (r.a > 0 || r.right) ++f.before.words;
        f.before.asked += r.a;
        f.before.right += r.b;
        if (r.right) ++f.before.completed;
        break;
    }
}

StudyFigures FigureCounter::Finish(const FigureInputs &in) const
{
    const Tally &t = *t_;
    // Working on a copy leaves the tally unchanged, so Finish can run more than once:
    // FigureReading calls it for the history alone and again with the word states.
    StudyFigures f = t.f;
    int cumulative = t.graduatedEarlier;
    for (int w = 0; w < PastWeeks; ++w)
        f.graduatedCumulative[static_cast<std::size_t>(w)] = cumulative +=
            f.graduatedPerWeek[static_cast<std::size_t>(w)];

    // The learning list's size at the end of each week: the last count each word file reported.
    std::vector<CountStep> steps = t.countSteps;
    // Stability keeps reports of the same day in the order they were added, so the latest one wins
    // below.
    std::stable_sort(steps.begin(), steps.end(), [](const CountStep &a, const CountStep &b) { return a.day < b.day; });
    std::map<std::int32_t, int> lastCount;
    std::size_t next = 0;
    for (int w = 0; w < PastWeeks; ++w) {
        // The end is exclusive. Steps older than the window are taken up in the first round, and a
        // file without a new report keeps its last count: 20 from one file and 30 from another
        // stay 50 until either changes.
        const std::int32_t weekEnd = f.firstWeek + 7 * (w + 1);
        for (; next < steps.size() && steps[next].day < weekEnd; ++next)
            lastCount[steps[next].wordFile] = steps[next].count;
        // Leaves -1, unknown, for weeks before the first report.
        if (lastCount.empty()) continue;
        int sum = 0;
        for (const auto &[file, count] : lastCount) sum += count;
        f.learningListSize[static_cast<std::size_t>(w)] = sum;
    }
    if (in.learningListNow >= 0) f.learningListSize.back() = in.learningListNow;

    std::vector<std::int32_t> days = t.activeDays;
    std::sort(days.begin(), days.end());
    const auto active = [&days](std::int32_t day) { return std::binary_search(days.begin(), days.end(), day); };
    // A day without answers so far does not break the streak: answers on the three days before
    // today still give 3.
    std::int32_t streakFrom = active(f.today) ? f.today : f.today - 1;
    while (active(streakFrom)) {
        ++f.streak;
        --streakFrom;
    }

    for (const std::int32_t c : in.completionTimes) {
        if (c <= 1) continue;
        // Both operands are Mondays, so the division is exact even when negative. Three weeks
        // overdue gives -3, which goes into entry 0; from week 26 on the review is left out.
        const int week = (WeekStart(DueDay(c, in, t.clock)) - t.thisWeek) / 7;
        if (week < DueWeeks) ++f.dueWeeks[static_cast<std::size_t>(std::max(week, 0))];
    }
    return f;
}

StudyFigures ComputeFigures(const std::vector<HistoryRecord> &records, const FigureInputs &inputs, const Clock &clock)
{
    FigureCounter counter(inputs.scope, clock);
    for (const HistoryRecord &r : records) counter.Add(r);
    return counter.Finish(inputs);
}

struct FigureReading::Work {
    FigureInputs in;
    std::unique_ptr<FigureCounter> counter;
    std::atomic<bool> stop {false};
    std::vector<std::future<WordStates>> reading;
    StudyFigures historyOnly;

    // Runs before the members are destroyed, so stop outlives its readers. The word list is safe
    // to read as well, because words_ is declared before work_ and is destroyed after it. Parts
    // already fetched by Finish are no longer valid and are skipped.
    ~Work()
    {
        stop = true;
        for (auto &part : reading)
            if (part.valid()) part.wait();
    }
};

namespace {

FigureReading::WordStates ReadWordStates(Store &store, std::span<const std::int32_t> words,
                                         const std::atomic<bool> &stop)
{
    FigureReading::WordStates s;
    for (const std::int32_t id : words) {
        // Checked between words, so a closing window waits for at most the read in progress on
        // each worker.
        if (stop) break;
        const auto bytes = binio::ReadFileRange(WordRecordPath(store, id), WordRecord::LearningStateOffset, 4);
        // A record that cannot be read in full adds to neither figure.
        if (!bytes || bytes->size() != 4) continue;
        const std::int32_t state = binio::GetInt32(*bytes, 0);
        if (IsCompletedState(state)) s.completionTimes.push_back(state);
        if (state == StateInWindow) ++s.inWindow;
    }
    return s;
}

}  // namespace

FigureReading::FigureReading(Store &store, std::int32_t wordFile) : work_(std::make_unique<Work>())
{
    FigureInputs &in = work_->in;
    in.scope.wordFile = wordFile;
    if (wordFile >= 0) {
        ListHeader h;
        // Without a readable header the list size stays unknown at -1 and the review interval
        // stays at its default of 3 months.
        if (ReadListHeader(store, wordFile, h)) {
            in.learningListNow = h.WindowCount;
            in.reviewInterval = h.ReviewInterval;
            in.reviewInDays = h.ReviewInDays != 0;
        }
        words_ = ReadListMembers(store, wordFile);
        std::sort(words_.begin(), words_.end());
        // unique drops just neighbouring repeats, hence the sort before it. A repeated member
        // would have its review counted twice.
        words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
        in.scope.members = words_;
    } else {
        words_ = WordIds(store);
    }
    work_->counter = std::make_unique<FigureCounter>(in.scope, TheClock(store));
    ScanStudyHistory(DataRoot(store), [this](const HistoryRecord &r) { work_->counter->Add(r); });
    // Most of the time goes to opening the word records: a few threads read them, once the history
    // is read (it has the whole machine meanwhile, and is what a window shows first).
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    // Adding 1 keeps the chunk above zero, so the loop advances, and limits the parts to the
    // thread count: 10 words on 4 threads give 3, 3, 3 and 1. The workers hold spans into words_,
    // which must not change while they run.
    const std::size_t chunk = words_.size() / threads + 1;
    for (std::size_t from = 0; from < words_.size(); from += chunk)
        work_->reading.push_back(
            std::async(std::launch::async, ReadWordStates, std::ref(store),
                       std::span<const std::int32_t>(words_).subspan(from, std::min(chunk, words_.size() - from)),
                       std::cref(work_->stop)));
    FigureInputs before = in;
    if (wordFile < 0) before.learningListNow = -1;
    work_->historyOnly = work_->counter->Finish(before);
}

FigureReading::~FigureReading() = default;

const StudyFigures &FigureReading::HistoryOnly() const
{
    return work_->historyOnly;
}

bool FigureReading::WordStatesRead() const
{
    // For use before Finish, because fetching a result leaves its future without a state to wait
    // on.
    for (const auto &part : work_->reading)
        if (part.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return true;
}

StudyFigures FigureReading::Finish()
{
    FigureInputs in = work_->in;
    std::int32_t inWindow = 0;
    for (auto &part : work_->reading) {
        if (!part.valid()) continue;
        const WordStates s = part.get();
        in.completionTimes.insert(in.completionTimes.end(), s.completionTimes.begin(), s.completionTimes.end());
        inWindow += s.inWindow;
    }
    // With all word files in scope there is no single header to ask, so the words found in the
    // window are counted instead.
    if (in.scope.wordFile < 0) in.learningListNow = inWindow;
    return work_->counter->Finish(in);
}

StudyFigures FiguresForWordFile(Store &store, std::int32_t wordFile)
{
    return FigureReading(store, wordFile).Finish();
}

namespace {

std::string List(const std::vector<int> &values)
{
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s + "]";
}

std::string Quoted(const std::string &s)
{
    return "\"" + s + "\"";
}

std::string MonthText(int month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", 1970 + month / 12, month % 12 + 1);
    return text;
}

}  // namespace

std::string FiguresJson(const StudyFigures &f)
{
    std::string j = "{\n";
    j += "  \"today\": " + Quoted(DayText(f.today)) + ",\n";
    j += "  \"records\": " + std::to_string(f.records) + ",\n";
    j += "  \"streak\": " + std::to_string(f.streak) + ",\n";
    j += "  \"answersPerDay\": {\"first\": " + Quoted(DayText(f.firstDay)) + ", \"counts\": " + List(f.answersPerDay) +
         "},\n";
    j += "  \"weeks\": {\"first\": " + Quoted(DayText(f.firstWeek)) + ", \"graduated\": " + List(f.graduatedPerWeek) +
         ", \"graduatedCumulative\": " + List(f.graduatedCumulative) +
         ", \"learningListSize\": " + List(f.learningListSize) + "},\n";
    j += "  \"accuracy\": {\"firstMonth\": " + Quoted(MonthText(f.firstMonth)) + ", \"exercises\": [";
    for (int e = 0; e < AccuracyExercises; ++e) {
        // Split into two parallel arrays with the same month order, so an index means the same
        // month in both.
        std::vector<int> asked, right;
        for (const Accuracy &a : f.accuracy[static_cast<std::size_t>(e)]) {
            asked.push_back(a.asked);
            right.push_back(a.right);
        }
        j += std::string(e ? ", " : "") + "{\"slot\": " + std::to_string(e + 1) + ", \"asked\": " + List(asked) +
             ", \"right\": " + List(right) + "}";
    }
    j += "]},\n";
    j += "  \"dueWeeks\": {\"first\": " + Quoted(DayText(WeekStart(f.today))) + ", \"counts\": " + List(f.dueWeeks) +
         "},\n";
    j += "  \"beforeHistory\": {\"words\": " + std::to_string(f.before.words) +
         ", \"asked\": " + std::to_string(f.before.asked) + ", \"right\": " + std::to_string(f.before.right) +
         ", \"completed\": " + std::to_string(f.before.completed) + "}\n";
    return j + "}\n";
}

std::string FiguresText(const StudyFigures &f)
{
    int lastYear = 0, activeDays = 0;
    for (const int n : f.answersPerDay) {
        lastYear += n;
        if (n > 0) ++activeDays;
    }
    std::string t;
    t += "history records: " + std::to_string(f.records) + "\n";
    t += "answers in the last year: " + std::to_string(lastYear) + " on " + std::to_string(activeDays) + " days\n";
    t += "streak: " + std::to_string(f.streak) + " days\n";
    // The last cumulative entry includes graduations from before the 52 weeks, not just those in
    // the window.
    t += "words graduated: " + std::to_string(f.graduatedCumulative.back()) + " (this week " +
         std::to_string(f.graduatedPerWeek.back()) + ")\n";
    t += "learning list now: " + std::to_string(f.learningListSize.back()) + "\n";
    // The order follows the exercise slots: entry 0 names slot 1.
    static const char *const names[AccuracyExercises] = {"MultiChoice German", "MultiChoice English",
                                                         "MultiChoice Listening", "Connect", "Spelling"};
    for (int e = 0; e < AccuracyExercises; ++e) {
        int asked = 0, right = 0;
        for (const Accuracy &a : f.accuracy[static_cast<std::size_t>(e)]) {
            asked += a.asked;
            right += a.right;
        }
        // The percentage is rounded down, so 2 of 3 shows 66%. With nothing asked it is left out,
        // which also avoids dividing by zero.
        t += std::string("first-try right, ") + names[e] + ": " + std::to_string(right) + " of " +
             std::to_string(asked) + (asked ? " (" + std::to_string(right * 100 / asked) + "%)" : "") + "\n";
    }
    int due = 0;
    for (const int n : f.dueWeeks) due += n;
    t += "reviews due in the next 26 weeks: " + std::to_string(due) + " (this week " +
         std::to_string(f.dueWeeks.front()) + ")\n";
    t += "before history: " + std::to_string(f.before.words) + " imported words, " + std::to_string(f.before.asked) +
         " asked, " + std::to_string(f.before.right) + " right, " + std::to_string(f.before.completed) + " completed\n";
    return t;
}
