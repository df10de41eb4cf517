#pragma once
// The rules of the three multiple-choice exercises: which words are asked and in which order, how
// the four incorrect choices are drawn, how an answer is judged and scored, and what is written
// back into the word records. The window draws this state and passes the learner's actions on.
#include "exercise_sound.h"
#include "exercise_start.h"
#include "multichoice_kind.h"
#include "store.h"
#include "word_record.h"
#include "store_host.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace exercises {

enum class AnswerState { Unanswered = -1, Wrong = 0, Correct = 1, Complete = 2, AnswerShown = 10 };

class MultichoiceEngine {
public:
    // What the rules ask of the window around them.
    struct Effects {
        // A message box of kind OK; with a slot >= 0 it offers "Do not show this warning again."
        std::function<void(const std::string &text, int dontShowSlot)> message;
        std::function<void(ExerciseSound sound)> interfaceSound;
        // The one-shot autoprogress timer that calls NextWord.
        std::function<void(int ms)> startAutoprogress;
        std::function<void()> stopAutoprogress;
    };

    MultichoiceEngine(MultichoiceKind kind, MultichoiceOptions &options, Effects effects);

    // The start checks and the asking order. False when the exercise does not open; it has then
    // told the learner (where the rules say so) and handed back to the main window or the chain.
    bool Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone);

    // Settles choiceFromCurrent from the word counts; false (after its message) when there are too
    // few words in total. aloneSlot is the do-not-show slot of the "Exercise Alone" message.
    bool CheckChoiceCounts(int aloneSlot);
    void SetUpQuestion(int position);
    void CheckAnswer(int row);
    void ShowAnswer();
    // False when there is no further word (nothing changes then).
    bool NextWord();
    // Takes over what the options window changed (its " Done ").
    void ApplyMultichoiceOptions();

    // State, for the window.
    MultichoiceKind Kind() const { return traits_.kind; }
    const MultichoiceOptions &Options() const { return options_; }
    const ExerciseWordFile &WordFile() const { return file_; }
    bool Standalone() const { return standalone_; }
    const std::vector<std::int32_t> &QuestionOrder() const { return questionOrder_; }
    int OriginalCount() const { return originalCount_; }
    int RepeatCount() const { return repeatCount_; }
    int CurrentIndex() const { return currentIndex_; }
    int CorrectCount() const { return correctCount_; }
    int Attempted() const { return currentIndex_ + (answeredCurrent_ ? 1 : 0); }
    std::string ScoreText() const;
    bool FirstAttempt() const { return firstAttempt_; }
    bool CorrectLocked() const { return correctLocked_; }
    bool TrainingMode() const { return trainingMode_; }
    int ChoiceFromCurrent() const { return choiceFromCurrent_; }
    AnswerState State() const { return state_; }
    const WordRecord &Question() const { return question_; }
    const std::array<WordRecord, 4> &IncorrectChoices() const { return incorrect_; }
    int CorrectPosition() const { return correctPosition_; }
    // The word of a choice row (0..4): the incorrect choices around the question word.
    const WordRecord &RowWord(int row) const;
    // The text a row shows: the German word (MCE) or the meaning.
    std::u16string RowText(int row) const;
    bool NextEnabled() const { return nextEnabled_; }
    bool ShowAnswerEnabled() const { return showAnswerEnabled_; }
    bool NextExerciseBlinking() const { return nextExerciseBlinking_; }

private:
    // Answers are recorded until a write fails; then the session stops recording (the learner is told).
    SessionWrites writes_ {CurrentStore()};
    std::vector<std::int32_t> RecordedWords(bool excludeCompleted) const;
    int DistinctMemberCount() const;
    void DrawIncorrectChoices();
    // One phase of the drawing: picks from pool until `until` choices are drawn.
    void DrawPhase(const std::vector<std::int32_t> &pool, int until, bool fromCurrent);
    bool Refused(const WordRecord &c, bool fromCurrent, int &equalRefusals, int &typeRefusals) const;
    bool HardRefused(std::int32_t id, bool fromCurrent) const;
    std::u16string ComparedText(const WordRecord &r) const;
    void Tell(const std::string &text, int slot) const;
    void Sound(ExerciseSound sound) const;

    const MultichoiceTraits &traits_;
    MultichoiceOptions &options_;
    Effects effects_;
    ExerciseWordFile file_;
    std::vector<std::int32_t> memberSet_;  // sorted, for membership tests
    bool excludeCompleted_ = false;
    bool standalone_ = true;
    std::vector<std::int32_t> questionOrder_;
    int originalCount_ = 0;
    int currentIndex_ = 0;
    int repeatCount_ = 0;
    int correctCount_ = 0;
    bool firstAttempt_ = true;
    bool answeredCurrent_ = false;
    bool correctLocked_ = false;
    bool trainingMode_ = true;
    int choiceFromCurrent_ = 0;
    WordRecord question_;
    std::u16string questionCompared_;
    std::array<WordRecord, 4> incorrect_ {};
    std::array<std::u16string, 4> incorrectCompared_ {};
    int drawn_ = 0;
    int correctPosition_ = 0;
    AnswerState state_ = AnswerState::Unanswered;
    bool nextEnabled_ = false;
    bool showAnswerEnabled_ = false;
    bool nextExerciseBlinking_ = false;
};

// The messages of the start and of the choice counts.
extern const char *const AloneTurnedOffMessage;
extern const char *const NoRecordingsMessage;
extern const char *const AloneInsufficientMessage;
std::string TooFewTotalMessage(MultichoiceKind kind);
std::string TooFewInListMessage(MultichoiceKind kind);
std::string TooFewInOtherListsMessage(MultichoiceKind kind);

}  // namespace exercises
