/*
 * Holds the program's one exercise table and one chain, and moves the chain along. step_ rests at
 * -1 between runs, so the first call starts step 0, and the call after step 4 ends the chain with
 * the completion check.
 */
#include "exercise_sequence.h"

#include "learning_list.h"
#include "store.h"
#include "store_host.h"

ExerciseTable &Exercises()
{
    static ExerciseTable table;
    return table;
}

ExerciseSequence &Sequence()
{
    static ExerciseSequence sequence(Exercises());
    return sequence;
}

void ExerciseSequence::RunNextExercise(Store &store, std::int32_t list)
{
    if (list != -1) list_ = list;
    if (WindowIsEmpty(store, list_)) return;
    const int next = step_ + 1;
    if (next >= 0 && next < static_cast<int>(ChainSteps.size())) {
        // Stored before Start, so a call to RunNextExercise from within it already sees the new
        // step.
        step_ = next;
        const Exercise kind = ChainSteps[static_cast<std::size_t>(next)];
        // A step whose exercise is not built yet hands on at once, as one that finds nothing to ask.
        if (table_.Has(kind))
            table_.Start(kind, list_, true, false);
        else
            RunNextExercise(store, -1);
    } else if (next == static_cast<int>(ChainSteps.size())) {
        EndExerciseSequence(store);
    }
}

void ExerciseSequence::EndExerciseSequence(Store &store)
{
    // list_ keeps its value: the check below and a later start with -1 use the same word file.
    step_ = -1;
    StoreReport(store, CheckCompletedWords(store, list_));
}
