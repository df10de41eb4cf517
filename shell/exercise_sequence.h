#pragma once
// The exercises the main window can start, and the chain that runs the five drill exercises one
// after another on a word file's learning list.
#include <array>
#include <cstdint>
#include <functional>

struct Store;

enum class Exercise { MultichoiceGerman, MultichoiceEnglish, MultichoiceListening, Connect, Spelling, Memoras, Review };
constexpr int ExerciseKindCount = 7;

// How an exercise is started: the word file, "Exclude completed words", and whether it runs on
// its own (1) or as a step of the chain (0).
using ExerciseStart = std::function<void(std::int32_t wordFileId, bool excludeCompleted, bool standalone)>;

// One start function per exercise; an exercise without one cannot be started yet.
class ExerciseTable {
public:
    void Register(Exercise kind, ExerciseStart start) { starts_[Index(kind)] = std::move(start); }
    bool Has(Exercise kind) const { return static_cast<bool>(starts_[Index(kind)]); }
    void Start(Exercise kind, std::int32_t wordFileId, bool excludeCompleted, bool standalone) const
    {
        if (Has(kind)) starts_[Index(kind)](wordFileId, excludeCompleted, standalone);
    }

private:
    static std::size_t Index(Exercise kind) { return static_cast<std::size_t>(kind); }
    std::array<ExerciseStart, ExerciseKindCount> starts_;
};

ExerciseTable &Exercises();

// The chain: step 0 multiple choice (German shown), 1 (English shown), 2 (listening), 3 Connect,
// 4 spelling; step 5 ends it with the completion check.
class ExerciseSequence {
public:
    explicit ExerciseSequence(const ExerciseTable &table) : table_(table) {}

    // Starts the next exercise of the chain on the word file (-1: the same as before). On an empty
    // learning list nothing happens and the step is kept, so a later start goes on from there.
    void RunNextExercise(Store &store, std::int32_t list);
    // Ends the chain and graduates what is now done in all exercises.
    void EndExerciseSequence(Store &store);

    int SequenceStep() const { return step_; }

private:
    const ExerciseTable &table_;
    int step_ = -1;
    std::int32_t list_ = -1;
};

ExerciseSequence &Sequence();

// Chain steps in order, as exercises.
constexpr std::array<Exercise, 5> ChainSteps = {Exercise::MultichoiceGerman, Exercise::MultichoiceEnglish,
                                                Exercise::MultichoiceListening, Exercise::Connect, Exercise::Spelling};
