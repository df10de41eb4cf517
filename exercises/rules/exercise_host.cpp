/*
 * Keeps one program-wide set of callbacks and forwards each request to it; an empty callback makes
 * its request do nothing.
 */
#include "exercise_host.h"

namespace exercises {

namespace {

ExerciseHost &Host()
{
    // Built on first use, so it exists whenever the first call comes.
    static ExerciseHost host;
    return host;
}

void Call(const std::function<void()> &f)
{
    if (f) f();
}

}  // namespace

void SetExerciseHost(ExerciseHost host)
{
    Host() = std::move(host);
}

void SetMainEnabled(bool on)
{
    if (Host().setMainEnabled) Host().setMainEnabled(on);
}

void RefreshMain()
{
    Call(Host().refreshMain);
}

void RunNextExercise(Store &store)
{
    if (Host().runNextExercise) Host().runNextExercise(store);
}

void EndExerciseSequence(Store &store)
{
    if (Host().endExerciseSequence) Host().endExerciseSequence(store);
}

}  // namespace exercises
