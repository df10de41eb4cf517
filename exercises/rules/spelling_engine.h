#pragma once
// The rules of the spelling exercise: which words are asked and in which order, the typed text,
// judging it, scoring, repeats in training mode and the autoprogress. The window draws this state
// and passes the keyboard's characters and the buttons on.
#include "exercise_options.h"
#include "exercise_sound.h"
#include "exercise_start.h"
#include "store.h"
#include "word_record.h"
#include "store_host.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exercises {

enum class SpellingState {
    Unanswered = -1,
    Wrong = 0,
    Correct = 1,
    Complete = 2,
    AnswerShown = 10,
    AnswerShownLast = 11
};

class SpellingEngine {
public:
    static constexpr int MaxTyped = 259;
    static constexpr int AutoprogressMs = 1500;

    struct Effects {
        std::function<void(ExerciseSound sound)> interfaceSound;
        std::function<void()> beep;  // a key that cannot type
        // The one-shot autoprogress timer that calls NextWord.
        std::function<void(int ms)> startAutoprogress;
        std::function<void()> stopAutoprogress;
    };

    explicit SpellingEngine(Effects effects);

    // Reads options/seo.opt, makes the start checks and shuffles the words. False when the
    // exercise does not open; it has then told the learner (alone) and handed back.
    bool Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone);

    void SetUpQuestion(int position);
    // A character of the keyboard: Backspace (8), Enter (13) or one to type.
    void SpellingKey(char16_t c);
    void ShowAnswer();
    // False when there is no further word (nothing changes then).
    bool NextWord();

    void SetAutoprogress(bool on) { options_.bolSpellAutoprogress = on ? 1 : 0; }
    void SetTestMode(bool on) { options_.bolSpellRepeatWrong = on ? 0 : 1; }
    void WriteOptions() const { StoreReport(CurrentStore(), WriteSpellingOptions(CurrentStore(), options_)); }

    // State, for the window.
    const SpellingOptions &Options() const { return options_; }
    bool Autoprogress() const { return options_.bolSpellAutoprogress != 0; }
    bool TrainingMode() const { return options_.bolSpellRepeatWrong != 0; }
    const ExerciseWordFile &WordFile() const { return file_; }
    const WordRecord &Question() const { return question_; }
    const std::u16string &Typed() const { return typed_; }
    // What the typing field shows: the typed text, or the word once its answer is shown.
    std::u16string FieldText() const;
    SpellingState State() const { return state_; }
    const std::vector<std::int32_t> &QuestionOrder() const { return questionOrder_; }
    int OriginalCount() const { return originalCount_; }
    int RepeatCount() const { return repeatCount_; }
    int CurrentIndex() const { return currentIndex_; }
    int CorrectCount() const { return correctCount_; }
    int Attempted() const { return currentIndex_ + (answeredRight_ ? 1 : 0); }
    bool FirstAttempt() const { return firstAttempt_; }
    bool InputLocked() const { return inputLocked_; }
    bool CaretShown() const { return caretShown_; }
    bool NextEnabled() const { return nextEnabled_; }
    bool ShowAnswerEnabled() const { return showAnswerEnabled_; }
    bool KeyboardEnabled() const { return keyboardEnabled_; }

private:
    // Answers are recorded until a write fails; then the session stops recording (the learner is told).
    SessionWrites writes_ {CurrentStore()};
    void CheckAnswer(bool right);
    bool MoreFollow() const { return currentIndex_ + 1 < static_cast<int>(questionOrder_.size()); }
    void Call(const std::function<void()> &f) const;

    Effects effects_;
    SpellingOptions options_;
    ExerciseWordFile file_;
    std::vector<std::int32_t> questionOrder_;
    int originalCount_ = 0;
    int currentIndex_ = 0;
    int repeatCount_ = 0;
    int correctCount_ = 0;
    bool firstAttempt_ = true;
    bool answeredRight_ = false;
    bool inputLocked_ = false;
    bool caretShown_ = false;
    bool nextEnabled_ = false;
    bool showAnswerEnabled_ = false;
    bool keyboardEnabled_ = true;
    SpellingState state_ = SpellingState::Unanswered;
    WordRecord question_;
    std::u16string typed_;
};

}  // namespace exercises
