#include "learning_list.h"

#include "clock.h"
#include "fatal_error.h"
#include "store_host.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <unordered_map>

const char *const WindowTooLargeMessage =
    "Can not select a Learning Window size that\nis larger than the number of Words in the List.";
const char *const WindowAnsweredMessage =
    "All Words in the Learning List have successfully\nbeen answered for this exercise.\n\n"
    "Once all of the exercises have been answered\nfor these words, they will graduate from the\n"
    "Learning List and be replaced with new words.";
const char *const ListPassedMessage =
    "All Words in this List have successfully passed\nthrough the Learning Window.\n\n"
    "If you'd like to continue doing exercises using\nthis List go to the Learning Window Options in the\n"
    "List Manager to reset the Learning Window.";

namespace {

[[noreturn]] void AccountError()
{
    FatalError({"This should not happen!\n\nLW account error.\n\nPlease contact Brixel Software.", "Vokabo",
                FatalIcon::Warning, 0});
}

[[noreturn]] void SizeMismatchError()
{
    FatalError({"Internal Error 32: LW Size mismatch!!!\nPlease contact Brixel Software.", "", FatalIcon::Warning, 0});
}

int Occurrences(const std::vector<std::int32_t> &members, std::int32_t word)
{
    return static_cast<int>(std::count(members.begin(), members.end(), word));
}

// Word files holding a word, with how many times each holds it.
using Holding = std::vector<std::pair<std::int32_t, int>>;

// Which word files hold which words, read once for an operation that moves many words in or out
// of learning lists but changes no memberships.
class MembershipIndex {
public:
    const Holding &For(std::int32_t word)
    {
        if (!built_) Build();
        static const Holding none;
        const auto it = holding_.find(word);
        return it == holding_.end() ? none : it->second;
    }

private:
    void Build()
    {
        built_ = true;
        for (const std::int32_t listId : ListIds()) {
            for (const std::int32_t word : ReadListMembers(listId)) {
                auto &lists = holding_[word];
                if (!lists.empty() && lists.back().first == listId) ++lists.back().second;
                else lists.emplace_back(listId, 1);
            }
        }
    }

    bool built_ = false;
    std::unordered_map<std::int32_t, Holding> holding_;
};

// Moves WindowCount of every word file holding the word (once per time it holds it).
void CountWindowChange(const Holding &holding, std::int32_t exceptList, int direction)
{
    for (const auto &[listId, times] : holding) {
        if (listId == exceptList) continue;
        ListHeader h;
        if (!ReadListHeader(listId, h)) continue;
        h.WindowCount += direction * times;
        if (h.WindowCount < 0) AccountError();
        WriteListHeader(listId, h);
    }
}

void Enter(std::int32_t word)
{
    SetLearningState(word, StateInWindow, 0);
}

// State shared by the graduations of one pass over a word file.
struct GraduationPass {
    MembershipIndex index;
    std::vector<std::int32_t> members;
    // Members before this position can no longer refill the list: nothing in a pass makes a word wait.
    std::size_t refillFrom = 0;
    // Word files whose completed count is recounted once at the end of the pass.
    std::vector<std::int32_t> recount;

    void Recount()
    {
        for (const std::int32_t listId : recount) RecountCompleted(listId);
        recount.clear();
    }
};

std::int32_t Graduate(GraduationPass &pass, std::int32_t list, std::int32_t word)
{
    WordRecord r = ReadWord(word);
    const bool wasInWindow = r.LearningState == StateInWindow;
    r.WindowProgress = 0;
    r.LearningState = NowSeconds32();
    r.ExerciseDone[DoneCompleted] = 1;
    WriteWord(r, word);

    ListHeader h;
    ReadListHeader(list, h);
    if (wasInWindow) h.WindowCount -= Occurrences(pass.members, word);
    for (; pass.refillFrom < pass.members.size(); ++pass.refillFrom) {
        const std::int32_t candidate = pass.members[pass.refillFrom];
        const WordRecord c = ReadWord(candidate);
        if (c.LearningState == StateWaiting && !c.IsCompleted()) {
            Enter(candidate);
            h.WindowCount += Occurrences(pass.members, candidate);
            CountWindowChange(pass.index.For(candidate), list, +1);
            break;
        }
    }
    h.WindowCount = std::max(h.WindowCount, 0);
    WriteListHeader(list, h);
    for (const auto &[listId, times] : pass.index.For(word))
        if (std::find(pass.recount.begin(), pass.recount.end(), listId) == pass.recount.end()) pass.recount.push_back(listId);
    if (wasInWindow) CountWindowChange(pass.index.For(word), list, -1);
    return h.WindowCount;
}

bool IsDue(std::int32_t completedAt, const ListHeader &h)
{
    const std::int64_t now = TheClock().Now();
    if (h.ReviewInDays != 0) return now - completedAt >= static_cast<std::int64_t>(h.ReviewInterval) * 86400;
    const CalendarTime a = TheClock().Local(completedAt);
    const CalendarTime b = TheClock().Local(now);
    return (b.year - a.year) * 12 + b.month - a.month >= h.ReviewInterval;
}

// The word enters this word file's learning list, counted here and wherever else it is held.
void Admit(const Holding &holding, std::int32_t list, ListHeader &h, std::int32_t word)
{
    Enter(word);
    h.WindowCount += Occurrences(ReadListMembers(list), word);
    WriteListHeader(list, h);
    CountWindowChange(holding, list, +1);
}

void Readmit(MembershipIndex &index, std::int32_t list, std::int32_t word)
{
    ListHeader h;
    if (!ReadListHeader(list, h)) return;
    if (h.WindowCount >= h.WindowSize) SetLearningState(word, StateWaiting, 0);
    else Admit(index.For(word), list, h, word);
}

void ReadmitDue(MembershipIndex &index, std::int32_t list)
{
    ListHeader h;
    if (!ReadListHeader(list, h)) return;
    for (const std::int32_t word : ReadListMembers(list)) {
        const std::int32_t state = ReadWord(word).LearningState;
        if (state > 1 && IsDue(state, h)) Readmit(index, list, word);
    }
}

}  // namespace

void CountWindowEntry(std::int32_t word, std::int32_t exceptList)
{
    CountWindowChange(ListsHolding(word), exceptList, +1);
}

void CountWindowExit(std::int32_t word, std::int32_t exceptList)
{
    CountWindowChange(ListsHolding(word), exceptList, -1);
}

bool WindowIsEmpty(std::int32_t list)
{
    for (const std::int32_t word : ReadListMembers(list))
        if (ReadWord(word).LearningState == StateInWindow) return false;
    return true;
}

void AdmitNewWord(std::int32_t list, std::int32_t word)
{
    ListHeader h;
    if (!ReadListHeader(list, h) || h.WindowCount >= h.WindowSize) return;
    if (ReadWord(word).LearningState == StateInWindow) return;
    Admit(ListsHolding(word), list, h, word);
}

std::int32_t GraduateWord(std::int32_t list, std::int32_t word)
{
    GraduationPass pass;
    pass.members = ReadListMembers(list);
    const std::int32_t count = Graduate(pass, list, word);
    pass.Recount();
    return count;
}

void CheckCompletedWords(std::int32_t list)
{
    GraduationPass pass;
    pass.members = ReadListMembers(list);
    for (const std::int32_t word : pass.members) {
        const WordRecord r = ReadWord(word);
        if (r.LearningState == StateInWindow && r.IsDoneInAllExercises()) Graduate(pass, list, word);
    }
    pass.Recount();
}

void RecordConnectSuccess(std::int32_t list, std::int32_t word)
{
    const std::int32_t progress = AdjustWindowProgress(word, 1);
    ListHeader h;
    if (ReadListHeader(list, h) && progress >= h.ConnectTarget) GraduateWord(list, word);
}

void RecordConnectFailure(std::int32_t word)
{
    AdjustWindowProgress(word, ProgressClear);
}

std::int32_t SetWindowSize(std::int32_t list, std::int32_t size)
{
    size = std::max(size, 0);
    ListHeader h;
    if (!ReadListHeader(list, h)) return size;
    if (size == h.WindowCount) return size;
    if (size > h.MemberCount) {
        StoreShowMessage(WindowTooLargeMessage);
        return size;
    }

    struct Entry {
        std::int32_t word;
        std::int32_t progress;
    };
    std::vector<std::int32_t> waiting;
    std::vector<Entry> inWindow;
    const auto members = ReadListMembers(list);
    for (const std::int32_t word : members) {
        const WordRecord r = ReadWord(word);
        if (r.LearningState == StateWaiting) {
            if (std::find(waiting.begin(), waiting.end(), word) == waiting.end()) waiting.push_back(word);
        } else if (r.LearningState == StateInWindow) {
            inWindow.push_back({word, r.WindowProgress});
        }
    }
    if (static_cast<std::int32_t>(inWindow.size()) != h.WindowCount) SizeMismatchError();

    if (waiting.empty()) {
        h.WindowSize = h.WindowCount;
        WriteListHeader(list, h);
        return h.WindowCount;
    }

    MembershipIndex index;
    std::int32_t count = h.WindowCount;
    if (count < size) {
        size = std::min<std::int32_t>(size, count + static_cast<std::int32_t>(waiting.size()));
        for (std::int32_t i = 0; i < size - h.WindowCount; ++i) {
            const std::int32_t word = waiting[static_cast<std::size_t>(i)];
            Enter(word);
            count += Occurrences(members, word);
            CountWindowChange(index.For(word), list, +1);
        }
    } else {
        std::stable_sort(inWindow.begin(), inWindow.end(),
                         [](const Entry &a, const Entry &b) { return a.progress < b.progress; });
        std::vector<std::int32_t> leaving;
        for (std::int32_t i = 0; i < h.WindowCount - size; ++i) {
            const std::int32_t word = inWindow[static_cast<std::size_t>(i)].word;
            if (std::find(leaving.begin(), leaving.end(), word) != leaving.end()) continue;
            leaving.push_back(word);
            SetLearningState(word, StateWaiting, 0);
            count -= Occurrences(members, word);
            CountWindowChange(index.For(word), list, -1);
        }
    }
    h.WindowSize = size;
    h.WindowCount = count;
    WriteListHeader(list, h);
    return size;
}

std::int32_t ResetWindow(std::int32_t list)
{
    MembershipIndex index;
    for (const std::int32_t word : ReadListMembers(list)) {
        const WordRecord r = ReadWord(word);
        if (r.LearningState == StateWaiting && r.WindowProgress == 0) continue;
        SetLearningState(word, StateWaiting, 0);
        if (r.LearningState == StateInWindow) CountWindowChange(index.For(word), list, -1);
    }
    ListHeader h;
    if (!ReadListHeader(list, h)) return 0;
    h.WindowCount = 0;
    WriteListHeader(list, h);
    return SetWindowSize(list, h.WindowSize);
}

void ReadmitWord(std::int32_t list, std::int32_t word)
{
    MembershipIndex index;
    Readmit(index, list, word);
}

void ReadmitDueWords(std::int32_t list)
{
    MembershipIndex index;
    ReadmitDue(index, list);
}

void ReadmitDueWordsEverywhere()
{
    MembershipIndex index;
    for (const std::int32_t list : ListIds()) ReadmitDue(index, list);
}

void ShowWindowAnsweredMessage()
{
    StoreShowMessage(WindowAnsweredMessage);
}

void ShowListPassedMessage()
{
    StoreShowMessage(ListPassedMessage);
}
