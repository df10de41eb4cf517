/*
 * Steps through a shuffled deck one card element at a time, timed or by hand. w_ is the card's
 * position counted from 1, with 0 before the start, and e_ is the element last reached, with -1
 * before the first. In a timed run Advance shows an element and asks the view for a pause, and
 * Tick goes on from there; StepManually moves on once per press. Both use the same position, so a
 * change of mode keeps the place.
 */
#include "card_player.h"

#include "store.h"
#include "study_history.h"
#include "words.h"

#include <algorithm>
#include <utility>

namespace exercises {

bool OpenCardDeck(std::int32_t wordFileId, ExerciseWordFile &file, std::vector<std::int32_t> &deck)
{
    if (!BeginStart(wordFileId, true, file)) return false;
    deck = LearningListWords(file.members, 0, false);
    if (!HaveCandidates(deck, true)) return false;
    ShuffleOrder(deck);
    return true;
}

CardPlayer::CardPlayer(CardView &view, std::vector<std::int32_t> deck, const CardProfile &profile, bool autoprogress)
    : view_(view), deck_(std::move(deck)), profile_(profile), autoprogress_(autoprogress)
{}

void CardPlayer::Start()
{
    if (running_ || startBlocked_ || deck_.empty()) return;
    if (!autoprogress_) {
        StepManually();
        return;
    }
    running_ = true;
    view_.RunningChanged(true);
    // Only a fresh deck is moved to card 1. After Stop, w_ and e_ still hold the old place and
    // Advance takes the element after it.
    if (w_ == 0) w_ = 1;
    view_.RefreshInfo();
    Advance();
}

void CardPlayer::StopRun()
{
    // Comes before the running_ test because a manual step can leave a recording playing with no
    // timed run.
    view_.StopRecordings();
    if (!running_) return;
    running_ = false;
    finishing_ = false;
    view_.CancelWait();
    if (waitingLabel_ >= 0) view_.MarkLabel(std::exchange(waitingLabel_, -1), false);
}

void CardPlayer::Stop()
{
    StopRun();
    view_.RunningChanged(false);
    view_.RefreshInfo();
}

void CardPlayer::Back()
{
    StopRun();
    view_.ClearElements();
    view_.RunningChanged(false);
    startBlocked_ = false;
    e_ = -1;
    w_ = 0;
    view_.RefreshInfo();
}

void CardPlayer::Tick()
{
    // StopRun has already reset waitingLabel_ and running_, so a tick that arrives after it
    // changes nothing.
    if (waitingLabel_ >= 0) view_.MarkLabel(std::exchange(waitingLabel_, -1), false);
    if (!running_) return;
    if (finishing_)
        Finish();
    else
        Advance();
}

void CardPlayer::Advance()
{
    ++e_;
    // The first card is read here; later ones are read when the pause before them begins.
    if (w_ == 1 && e_ == 0) {
        ReadAndCount(1);
        view_.MarkLabel(0, false);
        view_.MarkLabel(1, false);
    }
    // With two elements, e_ 0 and 1 are shown and 2 lands here. The test is >= because Stop in the
    // final pause leaves e_ at 2, and the next Start raises it to 3.
    if (e_ >= ElementCount()) {
        // The pause between words, also after the last card before the deck ends.
        int &pause = profile_.ElementDelays[2];
        if (pause < WordPauseFloor) pause = MinimumWordPause;
        if (w_ >= DeckSize()) {
            finishing_ = true;
        } else {
            // The next card is read and counted before the pause, so stopping during the pause and
            // starting again does not count it twice.
            ++w_;
            ReadAndCount(w_);
            e_ = -1;
        }
        view_.MarkLabel(2, true);
        waitingLabel_ = 2;
        view_.WaitThenTick(pause);
        return;
    }
    if (e_ == 0) {
        view_.ClearElements();
        view_.RefreshInfo();
    }
    // The -1 of an element with nothing to show must not shorten the delay. A delay of 1000 with
    // an 800 ms recording waits 1800, and without one 1000.
    const int played = std::max(0, ShowElement());
    view_.MarkLabel(e_, true);
    waitingLabel_ = e_;
    view_.WaitThenTick(profile_.ElementDelays[static_cast<std::size_t>(e_)] + played);
}

void CardPlayer::StepManually()
{
    StopRun();
    if (w_ == 0) w_ = 1;
    for (;;) {
        ++e_;
        view_.RefreshInfo();
        if (w_ == 1 && e_ == 0) ReadAndCount(1);
        if (e_ < ElementCount()) {
            if (e_ == 0) view_.ClearElements();
        } else if (w_ >= DeckSize()) {
            // w_ still equals DeckSize() here, which CurrentWordLine needs to answer "Finished";
            // once w_ is 0 it answers "Press Play ...".
            view_.RefreshInfo();
            w_ = 0;
            e_ = -1;
            view_.PlayEndSound();
            startBlocked_ = true;
            view_.RunningChanged(false);
            return;
        } else {
            ++w_;
            ReadAndCount(w_);
            e_ = 0;
            view_.ClearElements();
            view_.RefreshInfo();
        }
        // An element with nothing to show is passed over.
        if (ShowElement() >= 0) return;
    }
}

int CardPlayer::ShowElement()
{
    switch (profile_.ElementKinds[static_cast<std::size_t>(e_)]) {
    case ElementWord:
        if (record_.WordText().empty()) return -1;
        view_.ShowText(e_, record_.WordText());
        return 0;
    case ElementMeaning:
        if (record_.MeaningText().empty()) return -1;
        view_.ShowText(e_, record_.MeaningText());
        return 0;
    case ElementRecording:
        if (!record_.HasSound) return -1;
        return static_cast<int>(view_.PlayRecording(e_, record_.WordId));
    default: return -1;
    }
}

void CardPlayer::ReadAndCount(int position)
{
    // Positions count from 1, so the caller must pass 1 to DeckSize(). This also fills record_,
    // which ShowElement reads, so it has to run before a card's first element is shown.
    const std::int32_t id = deck_[static_cast<std::size_t>(position - 1)];
    ReadWord(CurrentStore(), id, record_);
    writes_([&] { return AddAskedCount(CurrentStore(), id, 0, 1); });
    RecordShown(CurrentStore(), -1, id);
}

void CardPlayer::Finish()
{
    running_ = false;
    finishing_ = false;
    view_.RunningChanged(false);
    view_.RefreshInfo();
    w_ = 0;
    e_ = -1;
    view_.PlayEndSound();
}

CardPlayer::InfoLine CardPlayer::CurrentWordLine() const
{
    if (w_ == 0) return {"Press Play ...", InfoTone::Waiting};
    // Tested before the paused case, so a stopped player on the last card reads "Finished".
    // Stopped at card 3 of 5 it gives "Paused at 3" with Autoprogress and "3" without.
    if (!running_ && w_ == DeckSize()) return {"Finished", InfoTone::Waiting};
    if (!running_ && autoprogress_) return {"Paused at " + std::to_string(w_), InfoTone::Paused};
    return {std::to_string(w_), InfoTone::Counting};
}

}  // namespace exercises
