/*
 * Runs an exercise in which words are joined to their meanings, group by group. Start picks the
 * words and forms the groups, SetUpWordGroup mixes one group, ConnectItems judges each pair, and
 * NextWordGroup moves on once a group is complete. Texts and attempts are kept by group slot, done
 * flags by row, and leftOrder_ and rightOrder_ lead from a row to its slot. Store writes for the
 * scores go through writes_.
 */
#include "connect_engine.h"

#include "connect_groups.h"
#include "multichoice_text.h"
#include "exercise_host.h"
#include "exercise_random.h"
#include "learning_list.h"
#include "store.h"
#include "store_host.h"
#include "study_history.h"
#include "words.h"

#include <algorithm>
#include <set>
#include <utility>

namespace exercises {

const char *const NoWordsToConnectMessage = "There are no Words in this List to connect.";

namespace {

// The asked count, the correct count and the recorded answer must all use the same slot to stay
// comparable.
constexpr int CounterSlot = 4;

// Each word once, in first-seen order: a word file may hold a word twice, and two equal rows
// could not be told apart.
std::vector<std::int32_t> Distinct(const std::vector<std::int32_t> &ids)
{
    std::vector<std::int32_t> out;
    std::set<std::int32_t> seen;
    // insert gives true only for an id not met before, so 7, 3, 7 becomes 7, 3.
    for (const std::int32_t id : ids)
        if (seen.insert(id).second) out.push_back(id);
    return out;
}

}  // namespace

ConnectEngine::ConnectEngine(Store &store, Effects effects) : store_(store), effects_(std::move(effects))
{}

bool ConnectEngine::Start(std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    if (!BeginStartAnyList(store_, wordFileId, standalone, file_)) return false;
    // With the window enabled only learning-list words take part and excludeCompleted is passed
    // on. Otherwise every distinct member takes part, completed or not.
    if (WindowEnabled()) {
        words_ = Distinct(LearningListWords(store_, file_.members, DoneConnect, excludeCompleted));
        if (!HaveCandidates(store_, words_, standalone)) return false;
    } else {
        words_ = Distinct(file_.members);
        if (words_.empty()) {
            if (standalone) StoreShowMessage(store_, NoWordsToConnectMessage);
            HandBack(store_, standalone);
            return false;
        }
    }
    groups_ = BuildWordGroups(words_);
    currentGroup_ = 0;
    SetUpWordGroup();
    return true;
}

int ConnectEngine::GroupSize() const
{
    // Gives 0 when no group is current, as before Start, so callers see an empty group instead of
    // reading past groups_.
    return currentGroup_ < GroupCount() ? static_cast<int>(groups_[static_cast<std::size_t>(currentGroup_)].size()) : 0;
}

std::int32_t ConnectEngine::GroupWord(int slot) const
{
    return groups_.at(static_cast<std::size_t>(currentGroup_)).at(static_cast<std::size_t>(slot));
}

std::int32_t ConnectEngine::LeftWord(int row) const
{
    return GroupWord(leftOrder_.at(static_cast<std::size_t>(row)));
}
std::int32_t ConnectEngine::RightWord(int row) const
{
    return GroupWord(rightOrder_.at(static_cast<std::size_t>(row)));
}

const std::u16string &ConnectEngine::LeftText(int row) const
{
    // Two lookups, row to slot and slot to text. Mixing the columns therefore never has to move
    // the texts.
    return words16_.at(static_cast<std::size_t>(leftOrder_.at(static_cast<std::size_t>(row))));
}

const std::u16string &ConnectEngine::RightText(int row) const
{
    return meanings16_.at(static_cast<std::size_t>(rightOrder_.at(static_cast<std::size_t>(row))));
}

void ConnectEngine::SetUpWordGroup()
{
    const int m = GroupSize();
    const auto size = static_cast<std::size_t>(m);
    connectedPairs_ = 0;
    leftDone_.assign(size, false);
    rightDone_.assign(size, false);
    attemptsByWord_.assign(size, 0);
    leftOrder_.resize(size);
    rightOrder_.resize(size);
    for (int i = 0; i < m; ++i) leftOrder_[static_cast<std::size_t>(i)] = rightOrder_[static_cast<std::size_t>(i)] = i;
    // Each column gets its own random swaps. A swap keeps every slot in the column exactly once,
    // and the partner search below depends on that.
    for (int round = 0; round < m; ++round) {
        const int a = RandomIndexBelow(m), b = RandomIndexBelow(m);
        std::swap(leftOrder_[static_cast<std::size_t>(a)], leftOrder_[static_cast<std::size_t>(b)]);
        const int c = RandomIndexBelow(m), d = RandomIndexBelow(m);
        std::swap(rightOrder_[static_cast<std::size_t>(c)], rightOrder_[static_cast<std::size_t>(d)]);
    }
    // With leftOrder_ 2, 0, 1 and rightOrder_ 1, 2, 0 the partners are 1, 2, 0: left row 0 shows
    // slot 2, which is in right row 1.
    partnerRow_.assign(size, 0);
    for (std::size_t i = 0; i < size; ++i)
        partnerRow_[i] =
            static_cast<int>(std::find(rightOrder_.begin(), rightOrder_.end(), leftOrder_[i]) - rightOrder_.begin());
    // Slot numbers are the indexes here, so the last group's texts must go before new ones are
    // appended.
    words16_.clear();
    meanings16_.clear();
    for (int slot = 0; slot < m; ++slot) {
        const WordRecord r = ReadWord(store_, GroupWord(slot));
        words16_.push_back(r.WordText());
        meanings16_.push_back(OneLineMeaning(r.MeaningText()));
    }
}

void ConnectEngine::ConnectItems(int start, int target)
{
    // The signs must differ, but a drag may begin in either column. A start of -3 and a target of
    // 1 give right row 2 and left row 0.
    if (start == 0 || target == 0 || (start > 0) == (target > 0)) return;
    const int leftRow = ItemRow(start > 0 ? start : target);
    const int rightRow = ItemRow(start > 0 ? target : start);
    // The size tests come first because LeftDone throws for a row outside the group.
    if (leftRow >= GroupSize() || rightRow >= GroupSize() || LeftDone(leftRow)) return;
    const int slot = leftOrder_[static_cast<std::size_t>(leftRow)];
    const std::int32_t w = GroupWord(slot);
    int &attempts = attemptsByWord_[static_cast<std::size_t>(slot)];
    // Only a word's first attempt in the group counts as asked and goes into the answer history,
    // whether right or wrong.
    if (++attempts == 1) {
        ++attemptedWords_;
        writes_([&] { return AddAskedCount(store_, w, CounterSlot, 1); });
    }
    if (attempts == 1) RecordAnswer(store_, file_.id, w, CounterSlot, PartnerRow(leftRow) == rightRow);
    // A connected meaning is never the partner of an open word, so dropping on one is wrong.
    if (PartnerRow(leftRow) != rightRow) {
        Sound(ExerciseSound::Wrong);
        if (WindowEnabled()) writes_([&] { return RecordConnectFailure(store_, w); });
        // Every wrong attempt clears the word's exercise marks. A later correct one connects the
        // pair but does not set DoneConnect again, since attempts is then above 1.
        writes_([&] { return SetAllExerciseDone(store_, w, 0); });
        return;
    }
    leftDone_[static_cast<std::size_t>(leftRow)] = true;
    rightDone_[static_cast<std::size_t>(rightRow)] = true;
    // A pair found on the second try is connected and counts towards finishing the group, but not
    // towards correctCount_.
    if (attempts == 1) {
        ++correctCount_;
        writes_([&] { return SetExerciseDone(store_, w, DoneConnect, 1); });
        writes_([&] { return AddCorrectCount(store_, w, CounterSlot, 1); });
    }
    ++connectedPairs_;
    // Completing a group only unlocks the next one; the rows stay as they are until NextWordGroup
    // is called. After the last group allGroupsDone_ is set instead.
    if (connectedPairs_ == GroupSize()) {
        Sound(ExerciseSound::Complete);
        if (currentGroup_ + 1 < GroupCount())
            nextGroupEnabled_ = true;
        else
            allGroupsDone_ = true;
    } else {
        Sound(ExerciseSound::Correct);
    }
    // Unlike the correct count, this is recorded on a later attempt too, so a word can have a
    // failure and then a success in one group.
    if (WindowEnabled()) writes_([&] { return RecordConnectSuccess(store_, file_.id, w); });
}

void ConnectEngine::NextWordGroup()
{
    if (!nextGroupEnabled_) return;
    // Cleared before moving on, so a second call is ignored until ConnectItems completes the new
    // group.
    nextGroupEnabled_ = false;
    ++currentGroup_;
    if (currentGroup_ < GroupCount()) SetUpWordGroup();
}

void ConnectEngine::Sound(ExerciseSound sound) const
{
    // Calling an empty std::function throws, so an engine without a sound effect stays silent.
    if (effects_.interfaceSound) effects_.interfaceSound(sound);
}

}  // namespace exercises
