/*
 * Joins the exercises to the main window and the chain in both directions. The host callbacks let
 * a running exercise enable or disable the main window, refresh the word files, and move the chain
 * on or end it. The start functions go into the shared exercise table, so whoever starts an
 * exercise needs only its kind. They keep a reference to the store, which must therefore outlive
 * every start made through the table.
 */
#include "exercise_registration.h"

#include "card_player_window.h"
#include "connect_window.h"
#include "exercise_host.h"
#include "exercise_sequence.h"
#include "main_window.h"
#include "multichoice_window.h"
#include "spelling_window.h"
#include "word_review_window.h"

void RegisterExercises(Store &store)
{
    // Passing -1 keeps the chain's present word file, so an exercise that hands on need not name
    // it.
    exercises::SetExerciseHost({[](bool on) { SetMainEnabled(on); }, [] { RefreshWordFiles(); },
                                [](Store &exerciseStore) { Sequence().RunNextExercise(exerciseStore, -1); },
                                [](Store &exerciseStore) { Sequence().EndExerciseSequence(exerciseStore); }});
    const struct {
        Exercise exercise;
        MultichoiceKind kind;
    } multichoice[] = {{Exercise::MultichoiceGerman, MultichoiceKind::MCK},
                       {Exercise::MultichoiceEnglish, MultichoiceKind::MCE},
                       {Exercise::MultichoiceListening, MultichoiceKind::LIS}};
    // The kind is copied into each closure because this array ends with the function, long before
    // a button is pressed.
    for (const auto &m : multichoice)
        Exercises().Register(m.exercise,
                             [&store, kind = m.kind](std::int32_t wordFileId, bool excludeCompleted, bool standalone) {
                                 exercises::StartMultichoice(store, kind, wordFileId, excludeCompleted, standalone);
                             });
    Exercises().Register(Exercise::Connect, [&store](std::int32_t wordFileId, bool excludeCompleted, bool standalone) {
        exercises::StartConnect(store, wordFileId, excludeCompleted, standalone);
    });
    Exercises().Register(Exercise::Spelling, [&store](std::int32_t wordFileId, bool excludeCompleted, bool standalone) {
        exercises::StartSpelling(store, wordFileId, excludeCompleted, standalone);
    });
    // The flash cards and the review take the word file only.
    Exercises().Register(Exercise::Memoras, [&store](std::int32_t wordFileId, bool, bool) {
        exercises::OpenCardPlayer(store, wordFileId);
    });
    Exercises().Register(Exercise::Review, [&store](std::int32_t wordFileId, bool, bool) {
        exercises::OpenWordReview(store, wordFileId);
    });
}
