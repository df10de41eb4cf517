#include "exercise_registration.h"

#include "exercise_host.h"
#include "exercise_sequence.h"
#include "main_window.h"
#include "multichoice_window.h"

void RegisterExercises()
{
    exercises::SetExerciseHost({[](bool on) { SetMainEnabled(on); },
                                [] { RefillWordFileList(); },
                                [] { Sequence().RunNextExercise(-1); },
                                [] { Sequence().EndExerciseSequence(); }});
    const struct {
        Exercise exercise;
        MultichoiceKind kind;
    } multichoice[] = {{Exercise::MultichoiceGerman, MultichoiceKind::MCK},
                       {Exercise::MultichoiceEnglish, MultichoiceKind::MCE},
                       {Exercise::MultichoiceListening, MultichoiceKind::LIS}};
    for (const auto &m : multichoice)
        Exercises().Register(m.exercise, [kind = m.kind](std::int32_t wordFileId, bool excludeCompleted, bool standalone) {
            exercises::StartMultichoice(kind, wordFileId, excludeCompleted, standalone);
        });
}
