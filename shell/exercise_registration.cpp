#include "exercise_registration.h"

#include "card_player_window.h"
#include "connect_window.h"
#include "exercise_host.h"
#include "exercise_sequence.h"
#include "main_window.h"
#include "multichoice_window.h"
#include "spelling_window.h"
#include "word_review_window.h"

void RegisterExercises()
{
    exercises::SetExerciseHost({[](bool on) { SetMainEnabled(on); }, [] { RefreshWordFiles(); },
                                [] { Sequence().RunNextExercise(-1); }, [] { Sequence().EndExerciseSequence(); }});
    const struct {
        Exercise exercise;
        MultichoiceKind kind;
    } multichoice[] = {{Exercise::MultichoiceGerman, MultichoiceKind::MCK},
                       {Exercise::MultichoiceEnglish, MultichoiceKind::MCE},
                       {Exercise::MultichoiceListening, MultichoiceKind::LIS}};
    for (const auto &m : multichoice)
        Exercises().Register(m.exercise,
                             [kind = m.kind](std::int32_t wordFileId, bool excludeCompleted, bool standalone) {
                                 exercises::StartMultichoice(kind, wordFileId, excludeCompleted, standalone);
                             });
    Exercises().Register(Exercise::Connect, exercises::StartConnect);
    Exercises().Register(Exercise::Spelling, exercises::StartSpelling);
    // The flash cards and the review take the word file only.
    Exercises().Register(Exercise::Memoras,
                         [](std::int32_t wordFileId, bool, bool) { exercises::OpenCardPlayer(wordFileId); });
    Exercises().Register(Exercise::Review,
                         [](std::int32_t wordFileId, bool, bool) { exercises::OpenWordReview(wordFileId); });
}
