/*
 * Lists the words to review, changes a word's learning state and steps through the list. Each word
 * action passes a small change to ChangeAndCount, which reads the record, applies the change,
 * writes it and then adjusts the counts that depend on it. ReviewPager holds no words, only a
 * count, a position, a reveal step and a played flag, so its caller must report a changed list
 * through SetCount or Relisted. Neither of these restarts the reveal; ShowWord does that.
 */
#include "word_review.h"

#include "clock.h"
#include "learning_list.h"
#include "store.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

namespace exercises {

namespace {

bool InWindow(const WordRecord &r)
{
    return r.LearningState == StateInWindow;
}

// Writes the changed record, then moves the word into or out of every holder's learning-list
// count and recounts their completed words when its Completed flag changed.
WriteResult ChangeAndCount(std::int32_t word, const std::function<void(WordRecord &)> &change)
{
    WordRecord r = ReadWord(CurrentStore(), word);
    // Both old states are taken before the change runs, because afterwards the record holds only
    // the new ones.
    const bool wasIn = InWindow(r);
    const bool wasCompleted = r.IsCompleted();
    change(r);
    // A failed write returns before any count is touched. A count that fails later returns its
    // error with the record already written.
    if (auto w = WriteWord(CurrentStore(), r, word); !w) return w;
    if (!wasIn && InWindow(r))
        if (auto c = CountWindowEntry(CurrentStore(), word, -1); !c) return c;
    if (wasIn && !InWindow(r))
        if (auto c = CountWindowExit(CurrentStore(), word, -1); !c) return c;
    if (wasCompleted != r.IsCompleted()) return RecountCompletedWherever(CurrentStore(), word);
    return {};
}

}  // namespace

std::vector<std::int32_t> ReviewWords(std::int32_t wordFileId, ReviewMode mode)
{
    std::vector<std::int32_t> words;
    for (const std::int32_t id : ReadListMembers(CurrentStore(), wordFileId)) {
        const std::int32_t state = ReadWord(CurrentStore(), id).LearningState;
        const bool fits = mode == ReviewMode::All || (mode == ReviewMode::LearningList && state == StateInWindow) ||
                          (mode == ReviewMode::Completed && IsCompletedState(state));
        if (fits) words.push_back(id);
    }
    return words;
}

WriteResult KnowWord(std::int32_t word)
{
    WriteResult known = ChangeAndCount(word, [](WordRecord &r) {
        // LearningState also holds the time of learning, so storing the current seconds is what
        // marks the word as learned.
        r.LearningState = NowSeconds32(CurrentStore());
        r.ExerciseDone.fill(1);
    });
    // History is written only after the change succeeded, and its own outcome does not reach the
    // caller.
    if (known) RecordLearningStep(CurrentStore(), HistoryKind::Graduated, -1, word, -1);
    return known;
}

WriteResult UnknowWord(std::int32_t word)
{
    return ChangeAndCount(word, [](WordRecord &r) {
        r.ExerciseDone.fill(0);
        r.LearningState = StateInWindow;
    });
}

WriteResult AddWordToLearningList(std::int32_t word)
{
    return ChangeAndCount(word, [](WordRecord &r) {
        r.LearningState = StateInWindow;
        // Clears the first five flags only and leaves any others as they are, unlike UnknowWord,
        // which clears the whole array.
        for (int i = 0; i < 5; ++i) r.ExerciseDone[static_cast<std::size_t>(i)] = 0;
    });
}

WriteResult DropWordFromLearningList(std::int32_t word)
{
    // The exercise flags are kept, so only the learning state changes.
    return ChangeAndCount(word, [](WordRecord &r) { r.LearningState = StateWaiting; });
}

WriteResult ZeroWordScores(std::int32_t word)
{
    return ChangeAndCount(word, [](WordRecord &r) {
        r.ExerciseDone.fill(0);
        // A word in the learning list keeps its place there; only a completed one changes state.
        if (IsCompletedState(r.LearningState)) r.LearningState = StateWaiting;
    });
}

std::string MarkedAsLearnedText(std::int64_t s)
{
    const auto text = [](std::int64_t n, const char *unit) {
        return "Marked as learned " + std::to_string(n) + " " + unit + (n == 1 ? "" : "s") + " ago";
    };
    // The limits are uneven: 3600 s reads "60 minutes" and 3601 s "1 hour", while 86400 s reads
    // "24 hours" and 86401 s "1 day".
    if (s >= 86401) return text(s / 86400, "day");
    if (s <= 3600) return text(s / 60, "minute");
    return text(s / 3600, "hour");
}

std::string RepopulateQuestion(int removed, int originalSize)
{
    const std::string n = std::to_string(originalSize);
    return "A number of words (" + std::to_string(removed) +
           ") have been removed from the Learning List \nso it is no "
           "longer its original size of " +
           n +
           ".\n\nWould you like the Learning List to be repopulated up to its \n"
           "original size of " +
           n + " words with unlearned words?";
}

void ReviewPager::SetCount(int count, bool keepPosition)
{
    count_ = count;
    // Positions count from 1, and an empty list also ends up at 1.
    if (!keepPosition || position_ > count_ || position_ < 1) position_ = 1;
    UpdateNext();
}

void ReviewPager::UpdateNext()
{
    // "Next ..." stays usable while the shown word has something left to reveal or play.
    const bool revealLeft =
        options_.progressive &&
        (step_ < 1 || (options_.autoPlay && options_.soundPosition == SoundPosition::AfterMeaning && !soundPlayed_));
    // On the last word of five, only an unfinished reveal or an unplayed recording keeps this
    // true.
    nextEnabled_ = count_ > 0 && (position_ < count_ || revealLeft);
}

void ReviewPager::Play()
{
    soundPlayed_ = true;
    if (count_ > 0) playSound_();
}

void ReviewPager::ShowWord()
{
    soundPlayed_ = false;
    step_ = 0;
    // Starting at -1 hides the word while its recording plays, so the first Next uncovers the
    // word.
    if (options_.progressive && options_.autoPlay && options_.soundPosition == SoundPosition::BeforeWord) step_ = -1;
    if (options_.autoPlay && (!options_.progressive || options_.soundPosition == SoundPosition::BeforeWord ||
                              options_.soundPosition == SoundPosition::WithWord))
        Play();
    UpdateNext();
}

void ReviewPager::Next()
{
    if (count_ == 0) return;
    if (options_.progressive) {
        bool stop = false;
        if (!soundPlayed_ && options_.autoPlay) {
            const SoundPosition p = options_.soundPosition;
            if (p == SoundPosition::AfterWord && step_ == 0) {
                Play();
                // This press only plays. The next one finds soundPlayed_ set and goes on to reveal
                // the meaning.
                stop = true;
            } else if (p == SoundPosition::WithMeaning && step_ == 0) {
                // Does not stop here, so the same press also uncovers the meaning below.
                Play();
            } else if (p == SoundPosition::AfterMeaning && step_ == 1) {
                Play();
                stop = true;
            }
        }
        // Reached with step_ at 1, this reveals nothing and the pager moves on to the next word.
        if (!stop && step_ < 1) {
            ++step_;
            stop = true;
        }
        if (stop) {
            UpdateNext();
            return;
        }
    }
    MoveOn();
}

void ReviewPager::NextWord()
{
    if (count_ == 0) return;
    MoveOn();
}

void ReviewPager::MoveOn()
{
    step_ = 0;
    if (position_ < count_) {
        ++position_;
        // ShowWord clears soundPlayed_, so the new word's recording can play.
        ShowWord();
    }
    UpdateNext();
}

void ReviewPager::Previous()
{
    step_ = 0;
    if (position_ > 1) {
        --position_;
        ShowWord();
    }
    UpdateNext();
}

void ReviewPager::Relisted(int newCount, int stillAt)
{
    count_ = newCount;
    // Turns the 0-based index into a position. When the word has left, the position stays and now
    // means its successor: at 2 of 5 it stays 2 of 4, while at 5 of 5 it becomes 4.
    if (stillAt >= 0)
        position_ = stillAt + 1;
    else if (position_ > count_)
        position_ = count_ > 0 ? count_ : 1;
    UpdateNext();
}

}  // namespace exercises
