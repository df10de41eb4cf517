#pragma once
// The rules of the connect exercise: which words take part, their groups, the order of the two
// columns, judging a connection and scoring it, and the words' progress towards graduation. The
// window draws this state and passes the learner's drags on.
#include "exercise_sound.h"
#include "exercise_start.h"
#include "store.h"
#include "store_host.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exercises {

// An item of the two columns: 0 none, k the left row k - 1 (a German word), -k the right row
// k - 1 (a meaning).
constexpr int LeftItem(int row)
{
    return row + 1;
}
constexpr int RightItem(int row)
{
    return -(row + 1);
}
constexpr int ItemRow(int item)
{
    return item > 0 ? item - 1 : -item - 1;
}

extern const char *const NoWordsToConnectMessage;

class ConnectEngine {
public:
    struct Effects {
        std::function<void(ExerciseSound sound)> interfaceSound;
    };

    explicit ConnectEngine(Effects effects);

    // The start checks, the words and their groups, and the first group. False when the exercise
    // does not open; it has then told the learner (alone) and handed back.
    bool Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone);

    // Mixes the two columns of the current group and clears its connections.
    void SetUpWordGroup();
    // The learner joined two items, one of each column (anything else is ignored).
    void ConnectItems(int start, int target);
    // "Next Word Group": the following group, if one remains.
    void NextWordGroup();

    // State, for the window.
    const ExerciseWordFile &WordFile() const { return file_; }
    bool WindowEnabled() const { return file_.header.WindowEnabled != 0; }
    int WordCount() const { return static_cast<int>(words_.size()); }
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    int CurrentGroup() const { return currentGroup_; }
    int GroupSize() const;
    std::int32_t LeftWord(int row) const;
    std::int32_t RightWord(int row) const;
    const std::u16string &LeftText(int row) const;   // the German word
    const std::u16string &RightText(int row) const;  // the meaning, on one line
    bool LeftDone(int row) const { return leftDone_.at(static_cast<std::size_t>(row)); }
    bool RightDone(int row) const { return rightDone_.at(static_cast<std::size_t>(row)); }
    bool ItemDone(int item) const { return item > 0 ? LeftDone(ItemRow(item)) : RightDone(ItemRow(item)); }
    int PartnerRow(int leftRow) const { return partnerRow_.at(static_cast<std::size_t>(leftRow)); }
    int ConnectedPairs() const { return connectedPairs_; }
    int AttemptedWords() const { return attemptedWords_; }
    int CorrectCount() const { return correctCount_; }
    bool AllGroupsDone() const { return allGroupsDone_; }
    bool NextGroupEnabled() const { return nextGroupEnabled_; }

private:
    // Answers are recorded until a write fails; then the session stops recording (the learner is told).
    SessionWrites writes_ {CurrentStore()};
    std::int32_t GroupWord(int slot) const;
    void Sound(ExerciseSound sound) const;

    Effects effects_;
    ExerciseWordFile file_;
    std::vector<std::int32_t> words_;
    std::vector<std::vector<std::int32_t>> groups_;
    int currentGroup_ = 0;
    // Rows of the current group: which group slot each row shows, and the texts of the slots.
    std::vector<int> leftOrder_, rightOrder_, partnerRow_;
    std::vector<std::u16string> words16_, meanings16_;
    std::vector<bool> leftDone_, rightDone_;
    std::vector<int> attemptsByWord_;  // by group slot
    int connectedPairs_ = 0;
    int attemptedWords_ = 0;
    int correctCount_ = 0;
    bool allGroupsDone_ = false;
    bool nextGroupEnabled_ = false;
};

}  // namespace exercises
