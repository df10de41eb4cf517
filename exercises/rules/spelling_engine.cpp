/*
 * Runs one spelling session over a shuffled list of word ids. Start builds the list and sets up
 * the first question; SpellingKey then edits the typed text, and Enter passes it to CheckAnswer,
 * which scores it and decides whether the session goes on. NextWord, called by the user or the
 * autoprogress timer, sets up the following position. In training mode the list grows while it is
 * being worked through, so its end is tested through MoreFollow each time.
 */
#include "spelling_engine.h"

#include "spelling_compare.h"
#include "store.h"
#include "study_history.h"
#include "words.h"

#include <utility>

namespace exercises {

namespace {
constexpr int CounterSlot = 5;
constexpr char16_t Backspace = 8;
constexpr char16_t Enter = 13;
}  // namespace

SpellingEngine::SpellingEngine(Effects effects) : effects_(std::move(effects))
{}

bool SpellingEngine::Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    options_ = ReadSpellingOptions(CurrentStore());
    if (!BeginStart(wordFileId, standalone, file_)) return false;
    questionOrder_ = LearningListWords(file_.members, DoneSpelling, excludeCompleted);
    if (!HaveCandidates(questionOrder_, standalone)) return false;
    ShuffleOrder(questionOrder_);
    // Taken before any repeats are appended, so it stays the number of distinct questions at the
    // start.
    originalCount_ = static_cast<int>(questionOrder_.size());
    correctCount_ = 0;
    repeatCount_ = 0;
    currentIndex_ = 0;
    SetUpQuestion(0);
    return true;
}

void SpellingEngine::SetUpQuestion(int position)
{
    currentIndex_ = position;
    // MoreFollow reads currentIndex_, so the position has to be stored first.
    nextEnabled_ = MoreFollow();
    showAnswerEnabled_ = true;
    keyboardEnabled_ = true;
    firstAttempt_ = true;
    answeredRight_ = false;
    inputLocked_ = false;
    typed_.clear();
    caretShown_ = true;
    state_ = SpellingState::Unanswered;
    const std::int32_t word = questionOrder_.at(static_cast<std::size_t>(position));
    question_ = ReadWord(CurrentStore(), word);
    // Runs at each setup, so a repeated word is counted as asked again.
    writes_([&] { return AddAskedCount(CurrentStore(), word, CounterSlot, 1); });
}

void SpellingEngine::SpellingKey(char16_t c)
{
    // Nothing types once the word is answered right or its answer is shown.
    if (inputLocked_ || !keyboardEnabled_) return;
    // Backspace and Enter come before the length test, so a full field can still be corrected and
    // checked.
    if (c == Backspace) {
        if (typed_.empty())
            Call(effects_.beep);
        else
            typed_.pop_back();
    } else if (c == Enter) {
        CheckAnswer(CompareSpelling(typed_, question_.WordText()));
    } else if (static_cast<int>(typed_.size()) >= MaxTyped) {
        Call(effects_.beep);
    } else {
        typed_.push_back(c);
    }
}

void SpellingEngine::CheckAnswer(bool right)
{
    const std::int32_t word = question_.WordId;
    // Only the first attempt at a question is recorded, so this must run before firstAttempt_ is
    // cleared below.
    if (firstAttempt_) RecordAnswer(CurrentStore(), file_.id, word, CounterSlot, right);
    if (!right) {
        if (effects_.interfaceSound) effects_.interfaceSound(ExerciseSound::Wrong);
        writes_([&] { return SetAllExerciseDone(CurrentStore(), word, 0); });
        // Testing firstAttempt_ queues a word once per question however often it is missed. Its
        // repeat starts with a fresh first attempt, so another miss there queues it again.
        if (TrainingMode() && firstAttempt_) {
            questionOrder_.push_back(word);
            ++repeatCount_;
            // The repeat follows this word, so "Next" leads on to it even from the last word.
            nextEnabled_ = true;
        }
        firstAttempt_ = false;
        state_ = SpellingState::Wrong;
        return;
    }
    answeredRight_ = true;
    inputLocked_ = true;
    caretShown_ = false;
    // A word typed wrong and then right ends the question but adds nothing to the score.
    if (firstAttempt_) {
        writes_([&] { return AddCorrectCount(CurrentStore(), word, CounterSlot, 1); });
        writes_([&] { return SetExerciseDone(CurrentStore(), word, DoneSpelling, 1); });
        ++correctCount_;
    }
    // Tested before autoprogress, so no timer starts after the last word.
    if (!MoreFollow()) {
        if (effects_.interfaceSound) effects_.interfaceSound(ExerciseSound::Complete);
        state_ = SpellingState::Complete;
        nextEnabled_ = false;
        showAnswerEnabled_ = false;
        return;
    }
    if (effects_.interfaceSound) effects_.interfaceSound(ExerciseSound::Correct);
    state_ = SpellingState::Correct;
    if (Autoprogress()) {
        nextEnabled_ = false;
        if (effects_.startAutoprogress) effects_.startAutoprogress(AutoprogressMs);
    } else {
        nextEnabled_ = true;
    }
}

void SpellingEngine::ShowAnswer()
{
    // Turning the keyboard off ends the question without judging it: nothing is recorded and no
    // repeat is queued.
    keyboardEnabled_ = false;
    state_ = MoreFollow() ? SpellingState::AnswerShown : SpellingState::AnswerShownLast;
    caretShown_ = false;
    showAnswerEnabled_ = false;
}

bool SpellingEngine::NextWord()
{
    if (!MoreFollow()) return false;
    // Stops a pending timer first, so that it cannot fire later and skip the new word.
    Call(effects_.stopAutoprogress);
    SetUpQuestion(currentIndex_ + 1);
    return true;
}

std::u16string SpellingEngine::FieldText() const
{
    const bool shown = state_ == SpellingState::AnswerShown || state_ == SpellingState::AnswerShownLast;
    return shown ? question_.WordText() : typed_;
}

void SpellingEngine::Call(const std::function<void()> &f) const
{
    if (f) f();
}

}  // namespace exercises
