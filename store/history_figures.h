#pragma once
// The progress figures drawn from the study history and the word records: what the learner did
// day by day, how many words graduated, how the learning list grew, how often each exercise is
// answered right at the first try, and when completed words come back.
#include "clock.h"
#include "study_history.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Store;

// Days are local calendar days numbered from 1 January 1970; weeks start on Monday.
std::int32_t DayNumber(const CalendarTime &date);
CalendarTime DateOfDay(std::int32_t day);
std::int32_t WeekStart(std::int32_t day);

inline constexpr int HeatMapDays = 371;  // 53 whole weeks ending with this one
inline constexpr int PastWeeks = 52;     // graduations and learning-list size
inline constexpr int AccuracyMonths = 12;
inline constexpr int DueWeeks = 26;          // six months ahead
inline constexpr int AccuracyExercises = 5;  // AskedCount slots 1..5

struct Accuracy {
    int asked = 0;  // answered at least once
    int right = 0;  // right at the first try
};

// Imported words that came with counts the history never saw.
struct BeforeHistory {
    int words = 0;
    std::int64_t asked = 0;
    std::int64_t right = 0;
    int completed = 0;
};

struct StudyFigures {
    std::int32_t today = 0;                // day number
    std::int32_t firstDay = 0;             // of answersPerDay: a Monday, 52 weeks before this week's
    std::vector<int> answersPerDay;        // HeatMapDays entries from firstDay; days after today are 0
    int streak = 0;                        // days in a row with answers, up to today (or yesterday)
    std::int32_t firstWeek = 0;            // day number of the Monday of the first past week
    std::vector<int> graduatedPerWeek;     // PastWeeks entries, the last this week
    std::vector<int> graduatedCumulative;  // graduations in the history up to the end of each week
    std::vector<int> learningListSize;     // at the end of each week; -1 before anything is known
    std::int32_t firstMonth = 0;           // months since January 1970 of the first accuracy month
    std::array<std::vector<Accuracy>, AccuracyExercises> accuracy;  // [exercise slot - 1][month]
    std::vector<int> dueWeeks;  // DueWeeks entries from this week's Monday; overdue in the first
    BeforeHistory before;
    std::size_t records = 0;  // history records in scope
};

// What the figures are about: one word file (its identifier and members) or everything.
struct FigureScope {
    std::int32_t wordFile = -1;         // -1: all word files
    std::vector<std::int32_t> members;  // of that word file, sorted
    bool Holds(const HistoryRecord &r) const;
};

struct FigureInputs {
    FigureScope scope;
    std::vector<std::int32_t> completionTimes;  // LearningState of the completed words in scope
    std::int32_t learningListNow = -1;          // WindowCount in scope now (-1 unknown)
    std::int32_t reviewInterval = 3;
    bool reviewInDays = false;
};

// Works the figures out record by record, in the history's order, so that the history need not
// be held in memory.
// Only the scope is needed while counting; the rest of the inputs (read from the word records
// meanwhile) at the end.
class FigureCounter {
public:
    FigureCounter(FigureScope scope, const Clock &clock);
    ~FigureCounter();
    void Add(const HistoryRecord &r);
    StudyFigures Finish(const FigureInputs &inputs) const;

private:
    struct Tally;
    std::unique_ptr<Tally> t_;
};

StudyFigures ComputeFigures(const std::vector<HistoryRecord> &records, const FigureInputs &inputs, const Clock &clock);

// The figures of one word file (-1: of all) of the store, in two steps: the
// history is read at once, the word records' states (reviews due, the learning list now) on
// worker threads, so that a window can show the history before the states are in. Destroying it
// stops the workers.
class FigureReading {
public:
    FigureReading(Store &store, std::int32_t wordFile);
    ~FigureReading();

    // The figures from the history alone: no reviews due, the learning list now as last recorded.
    const StudyFigures &HistoryOnly() const;
    // Whether Finish would not wait.
    bool WordStatesRead() const;
    // Every figure; waits for the word records. Call once.
    StudyFigures Finish();

    struct WordStates {
        std::vector<std::int32_t> completionTimes;
        std::int32_t inWindow = 0;
    };

private:
    struct Work;
    std::vector<std::int32_t> words_;  // read by the workers
    std::unique_ptr<Work> work_;
};

StudyFigures FiguresForWordFile(Store &store, std::int32_t wordFile);

// The figures as JSON and as text lines, for vokabo-cli stats.
std::string FiguresJson(const StudyFigures &f);
std::string FiguresText(const StudyFigures &f);
std::string DayText(std::int32_t day);  // 2026-12-16
