#pragma once
// What an exercise asks of the program around it: the main window and the exercise chain. The
// shell installs these when it registers the exercises; without them nothing happens.
#include <functional>

struct Store;

namespace exercises {

struct ExerciseHost {
    // Greys the main window and puts it into its busy state while an exercise is open (false),
    // and makes it usable again (true).
    std::function<void(bool on)> setMainEnabled;
    // The main window's list and details show the word files' new counts.
    std::function<void()> refreshMain;
    // The chain's next step on the same word file (RunNextExercise(-1)).
    std::function<void(Store &store)> runNextExercise;
    // Ends the chain and runs its completion check.
    std::function<void(Store &store)> endExerciseSequence;
};

void SetExerciseHost(ExerciseHost host);

void SetMainEnabled(bool on);
void RefreshMain();
void RunNextExercise(Store &store);
void EndExerciseSequence(Store &store);

}  // namespace exercises
