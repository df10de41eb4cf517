#pragma once
// The word review's rules: which words a mode lists, the word actions (each keeps the learning-list
// and completed counts of every word file holding the word right), the "Marked as learned" text,
// and the paging with progressive reveal and the moment the recording plays.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "write_result.h"

struct Store;

namespace exercises {

enum class ReviewMode { LearningList = 0, Completed = 1, All = 2 };

// The members of the word file that fit the mode, in member order.
std::vector<std::int32_t> ReviewWords(Store &store, std::int32_t wordFileId, ReviewMode mode);

// "Know It": learned now, every exercise flag set.
WriteResult KnowWord(Store &store, std::int32_t word);
// "Don't Know It": every exercise flag cleared, and into the learning list.
WriteResult UnknowWord(Store &store, std::int32_t word);
// Into the learning list with the five exercises to pass again.
WriteResult AddWordToLearningList(Store &store, std::int32_t word);
// Out of the learning list, waiting.
WriteResult DropWordFromLearningList(Store &store, std::int32_t word);
// Every exercise flag cleared; a learned word waits again.
WriteResult ZeroWordScores(Store &store, std::int32_t word);

// How long ago a word was marked as learned, s seconds.
std::string MarkedAsLearnedText(std::int64_t seconds);

// The question on closing when words have left the learning list since the review opened.
std::string RepopulateQuestion(int removed, int originalSize);

// When the recording plays with progressive display and auto play.
enum class SoundPosition { BeforeWord = 0, WithWord = 1, AfterWord = 2, WithMeaning = 3, AfterMeaning = 4 };

struct ReviewOptions {
    bool autoPlay = true;
    bool progressive = false;
    SoundPosition soundPosition = SoundPosition::WithWord;
};

// Paging through the review list: the position, the reveal step (-1 nothing, 0 the word, 1 the
// word and the meaning) and whether the recording has played for the shown word.
class ReviewPager {
public:
    // playSound is asked to play the shown word's recording (the one at Position()).
    explicit ReviewPager(std::function<void()> playSound) : playSound_(std::move(playSound)) {}

    // A new list (the position kept when keepPosition and still inside it, else 1).
    void SetCount(int count, bool keepPosition);
    void SetOptions(const ReviewOptions &options) { options_ = options; }
    const ReviewOptions &Options() const { return options_; }

    // Shows the word at the position again from the start of its reveal.
    void ShowWord();
    // "Next ..." / Down: the next reveal step, the recording or the next word.
    void Next();
    // Right: the next word at once.
    void NextWord();
    // "... Previous" / Left.
    void Previous();
    // After a word action the list is read again: the shown word stays shown when it is still
    // listed (at index stillAt, 0-based; -1 when it left), else the word that took its place, or
    // the previous one when it was the last.
    void Relisted(int newCount, int stillAt);

    int Position() const { return position_; }
    int Count() const { return count_; }
    int Step() const { return step_; }
    bool WordVisible() const { return count_ > 0 && (!options_.progressive || step_ >= 0); }
    bool MeaningVisible() const { return count_ > 0 && (!options_.progressive || step_ >= 1); }
    bool CanGoNext() const { return nextEnabled_; }
    bool CanGoPrevious() const { return count_ > 1 && position_ > 1; }

private:
    void Play();
    void MoveOn();
    void UpdateNext();

    std::function<void()> playSound_;
    ReviewOptions options_;
    int count_ = 0;
    int position_ = 1;
    int step_ = 0;
    bool soundPlayed_ = false;
    bool nextEnabled_ = false;
};

}  // namespace exercises
