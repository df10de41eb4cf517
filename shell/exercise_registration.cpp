#include "exercise_registration.h"

#include "connect_window.h"
#include "exercise_host.h"
#include "exercise_sequence.h"
#include "main_window.h"
#include "spelling_window.h"

void RegisterExercises()
{
    exercises::SetExerciseHost({[](bool on) { SetMainEnabled(on); },
                                [] { RefillWordFileList(); },
                                [] { Sequence().RunNextExercise(-1); },
                                [] { Sequence().EndExerciseSequence(); }});
    Exercises().Register(Exercise::Connect, exercises::StartConnect);
    Exercises().Register(Exercise::Spelling, exercises::StartSpelling);
}
