#pragma once
// The flash-card player's stepping: the deck, the word position and the element of the card,
// with the pauses between them. The window draws what it is told and calls Tick() when the
// pause it was asked for has passed; nothing here runs on a thread of its own.
#include "exercise_start.h"
#include "profiles.h"
#include "store.h"
#include "word_record.h"
#include "store_host.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exercises {

// What the player asks of its window.
class CardView {
public:
    virtual ~CardView() = default;
    virtual void ClearElements() = 0;                                           // texts emptied, recordings unloaded
    virtual void ShowText(int element, const std::u16string &) = 0;             // a Word or Meaning element
    virtual std::uint32_t PlayRecording(int element, std::int32_t wordId) = 0;  // estimated ms
    virtual void StopRecordings() = 0;
    virtual void MarkLabel(int label, bool waiting) = 0;
    virtual void RefreshInfo() = 0;
    virtual void WaitThenTick(int ms) = 0;  // one pending pause at a time
    virtual void CancelWait() = 0;
    virtual void PlayEndSound() = 0;
    virtual void RunningChanged(bool running) = 0;  // Start held down, settings locked
};

// Opens the deck of a word file: its learning-list words in shuffled order. False, after telling
// the learner and handing the main window back, when there is none.
bool OpenCardDeck(std::int32_t wordFileId, ExerciseWordFile &file, std::vector<std::int32_t> &deck);

// The smallest pause between two cards, and the values below which a profile's pause is raised to it.
constexpr int MinimumWordPause = 300;
constexpr int WordPauseFloor = 100;

class CardPlayer {
public:
    CardPlayer(CardView &view, std::vector<std::int32_t> deck, const CardProfile &profile, bool autoprogress);

    // Start pressed: a timed run with Autoprogress, otherwise one manual step.
    void Start();
    // Stop pressed: the run ends where it is; the next Start goes on with the following element.
    void Stop();
    // Back pressed: the deck starts again from its first word.
    void Back();
    // The pause asked for by WaitThenTick has passed.
    void Tick();

    void SetAutoprogress(bool on) { autoprogress_ = on; }
    // Another profile (only while stopped); the position stays.
    void SetProfile(const CardProfile &profile) { profile_ = profile; }

    bool Running() const { return running_; }
    bool Autoprogress() const { return autoprogress_; }
    int Position() const { return w_; }
    int Element() const { return e_; }
    int DeckSize() const { return static_cast<int>(deck_.size()); }
    const CardProfile &Profile() const { return profile_; }
    // True after a manual run reached the end: Start stays unusable until Back.
    bool StartBlocked() const { return startBlocked_; }
    // What the information panel shows as the current word, and in which colour.
    enum class InfoTone { Waiting, Paused, Counting };
    struct InfoLine {
        std::string text;
        InfoTone tone;
    };
    InfoLine CurrentWordLine() const;

private:
    // Answers are recorded until a write fails; then the session stops recording (the learner is told).
    SessionWrites writes_ {CurrentStore()};
    void Advance();
    void StepManually();
    void StopRun();
    void ReadAndCount(int position);
    void Finish();
    // Shows element e_; returns the extra pause of a recording that plays, -1 when nothing was shown.
    int ShowElement();
    int ElementCount() const { return profile_.ElementCount; }

    CardView &view_;
    std::vector<std::int32_t> deck_;
    CardProfile profile_;
    bool autoprogress_;
    bool running_ = false;
    bool finishing_ = false;  // the last card's pause is running; the deck ends after it
    bool startBlocked_ = false;
    int waitingLabel_ = -1;
    int w_ = 0;
    int e_ = -1;
    WordRecord record_ {};
};

}  // namespace exercises
