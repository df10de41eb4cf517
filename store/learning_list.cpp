#include "learning_list.h"

#include "clock.h"
#include "fatal_error.h"
#include "review_bound.h"
#include "store_host.h"
#include "study_history.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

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

// Moves WindowCount of every word file holding the word (once per time it holds it).
WriteResult CountWindowChange(Store &store, const Holding &holding, std::int32_t exceptList, int direction)
{
    for (const auto &[listId, times] : holding) {
        if (listId == exceptList) continue;
        ListHeader h;
        if (!ReadListHeader(store, listId, h)) continue;
        h.WindowCount += direction * times;
        if (h.WindowCount < 0) AccountError();
        if (auto r = WriteListHeader(store, listId, h); !r) return r;
    }
    return {};
}

// One word file's learning list being changed: its header is kept here and written by Save, while
// every other word file holding a word that moves is counted on disk at once. Every way into and
// out of a learning list goes through Enter and Leave.
class WindowEdit {
public:
    WindowEdit(Store &store, MembershipIndex &index, std::int32_t list) : store_(store), index_(index), list_(list)
    {
        found_ = ReadListHeader(store_, list, h);
        if (found_) members = ReadListMembers(store_, list);
    }

    bool Found() const { return found_; }
    int Occurrences(std::int32_t word)
    {
        // Counted once for all members: a large list moves many words in one edit.
        if (occurrences_.empty())
            for (const std::int32_t m : members) ++occurrences_[m];
        const auto it = occurrences_.find(word);
        return it == occurrences_.end() ? 0 : it->second;
    }

    // The first failed write of the edit; after it nothing more is written.
    bool Failed() const { return !failure_; }
    // Keeps the first failure; whether all went well so far.
    bool Keep(WriteResult r)
    {
        if (failure_ && !r) failure_ = std::move(r);
        return failure_.Ok();
    }

    // The word enters the learning list.
    void Enter(std::int32_t word)
    {
        if (Failed() || !Keep(SetLearningState(store_, word, StateInWindow, 0))) return;
        h.WindowCount += Occurrences(word);
        Keep(CountWindowChange(store_, index_.For(word), list_, +1));
    }

    // The word, in the learning list until now, leaves it as `changed` says (waiting or completed).
    void Leave(std::int32_t word, const WordRecord &changed)
    {
        if (Failed() || !Keep(WriteWord(store_, changed, word))) return;
        h.WindowCount -= Occurrences(word);
        Keep(CountWindowChange(store_, index_.For(word), list_, -1));
    }

    WriteResult Failure() const { return failure_; }

    // Writes the header (the counts written so far, also after a failure) and gives the first failure.
    WriteResult Save()
    {
        h.WindowCount = std::max(h.WindowCount, 0);
        Keep(WriteListHeader(store_, list_, h));
        return failure_;
    }

    ListHeader h;
    std::vector<std::int32_t> members;

private:
    Store &store_;
    MembershipIndex &index_;
    std::int32_t list_;
    bool found_ = false;
    std::unordered_map<std::int32_t, int> occurrences_;
    WriteResult failure_;
};

// The record of a word that leaves the learning list to wait.
WordRecord Waiting(WordRecord r)
{
    r.LearningState = StateWaiting;
    r.WindowProgress = 0;
    return r;
}

// State shared by the graduations of one pass over a word file.
struct GraduationPass {
    GraduationPass(Store &storeIn, std::int32_t list) : store(storeIn), index(storeIn), edit(storeIn, index, list) {}

    Store &store;
    MembershipIndex index;
    WindowEdit edit;
    // Members before this position can no longer refill the list: nothing in a pass makes a word wait.
    std::size_t refillFrom = 0;
    // Word files whose completed count is recounted once at the end of the pass.
    std::vector<std::int32_t> recount;

    WriteResult Finish()
    {
        for (const std::int32_t listId : recount)
            if (!edit.Keep(RecountCompleted(store, listId))) break;
        recount.clear();
        return edit.Failure();
    }
};

std::int32_t Graduate(Store &store, GraduationPass &pass, std::int32_t list, std::int32_t word)
{
    WindowEdit &edit = pass.edit;
    WordRecord r = ReadWord(store, word);
    const bool wasInWindow = r.LearningState == StateInWindow;
    r.WindowProgress = 0;
    r.LearningState = NowSeconds32(store);
    r.ExerciseDone[DoneCompleted] = 1;
    if (wasInWindow)
        edit.Leave(word, r);
    else
        edit.Keep(WriteWord(store, r, word));
    if (edit.Failed()) return edit.h.WindowCount;

    for (; pass.refillFrom < edit.members.size(); ++pass.refillFrom) {
        const std::int32_t candidate = edit.members[pass.refillFrom];
        const WordRecord c = ReadWord(store, candidate);
        if (c.LearningState == StateWaiting && !c.IsCompleted()) {
            edit.Enter(candidate);
            break;
        }
    }
    (void)edit.Save();  // its failure stays in the edit
    RecordLearningStep(store, HistoryKind::Graduated, list, word, edit.h.WindowCount);
    if (std::find(pass.recount.begin(), pass.recount.end(), list) == pass.recount.end()) pass.recount.push_back(list);
    for (const auto &[listId, times] : pass.index.For(word))
        if (std::find(pass.recount.begin(), pass.recount.end(), listId) == pass.recount.end())
            pass.recount.push_back(listId);
    return edit.h.WindowCount;
}

bool IsDue(Store &store, std::int32_t completedAt, const ListHeader &h)
{
    const std::int64_t now = TheClock(store).Now();
    if (h.ReviewInDays != 0) return now - completedAt >= static_cast<std::int64_t>(h.ReviewInterval) * 86400;
    const CalendarTime a = TheClock(store).Local(completedAt);
    const CalendarTime b = TheClock(store).Local(now);
    return (b.year - a.year) * 12 + b.month - a.month >= h.ReviewInterval;
}

// A completed word is to be learned again: every exercise asks it (its done flags, Completed
// included, are cleared; the scores stay), and it enters the learning list now if there is room,
// else at a later refill. The completed counts of the word files holding it drop with it.
WriteResult Readmit(Store &store, WindowEdit &edit, MembershipIndex &index, std::int32_t list, std::int32_t word)
{
    WordRecord r = Waiting(ReadWord(store, word));
    const bool wasCompleted = r.IsCompleted();
    r.ExerciseDone.fill(0);
    if (auto w = WriteWord(store, r, word); !w) return w;
    if (wasCompleted) {
        edit.h.CompletedCount = std::max(edit.h.CompletedCount - edit.Occurrences(word), 0);
        for (const auto &[listId, times] : index.For(word)) {
            ListHeader h;
            if (listId == list || !ReadListHeader(store, listId, h)) continue;
            h.CompletedCount = std::max(h.CompletedCount - times, 0);
            if (!edit.Keep(WriteListHeader(store, listId, h))) break;
        }
    }
    if (edit.h.WindowCount < edit.h.WindowSize) edit.Enter(word);
    WriteResult saved = edit.Save();
    if (saved) RecordLearningStep(store, HistoryKind::Readmitted, list, word, edit.h.WindowCount);
    return saved;
}

// learningStates: the states read so far in this pass (a word held by several word files is
// read once; only readmission changes states here, and it updates them).
WriteResult ReadmitDue(Store &store, MembershipIndex &index, std::int32_t list,
                       std::unordered_map<std::int32_t, std::int32_t> &learningStates)
{
    WindowEdit edit(store, index, list);
    if (!edit.Found()) return {};
    const std::vector<std::int32_t> members = edit.members;
    for (const std::int32_t word : members) {
        auto [it, fresh] = learningStates.try_emplace(word, 0);
        if (fresh) it->second = ReadLearningState(store, word);
        if (it->second <= 1 || !IsDue(store, it->second, edit.h)) continue;
        if (auto r = Readmit(store, edit, index, list, word); !r) return r;
        it->second = StateWaiting;  // in or out of the list, no longer completed
    }
    return {};
}

}  // namespace

WriteResult CountWindowEntry(Store &store, std::int32_t word, std::int32_t exceptList)
{
    return CountWindowChange(store, ListsHolding(store, word), exceptList, +1);
}

WriteResult CountWindowExit(Store &store, std::int32_t word, std::int32_t exceptList)
{
    return CountWindowChange(store, ListsHolding(store, word), exceptList, -1);
}

WriteResult CountWindowEntry(Store &store, const Holding &holding, std::int32_t exceptList)
{
    return CountWindowChange(store, holding, exceptList, +1);
}

WriteResult CountWindowExit(Store &store, const Holding &holding, std::int32_t exceptList)
{
    return CountWindowChange(store, holding, exceptList, -1);
}

bool WindowIsEmpty(Store &store, std::int32_t list)
{
    for (const std::int32_t word : ReadListMembers(store, list))
        if (ReadWord(store, word).LearningState == StateInWindow) return false;
    return true;
}

WriteResult AdmitNewWord(Store &store, std::int32_t list, std::int32_t word)
{
    MembershipIndex index(store);
    WindowEdit edit(store, index, list);
    if (!edit.Found() || edit.h.WindowCount >= edit.h.WindowSize) return {};
    if (ReadWord(store, word).LearningState == StateInWindow) return {};
    edit.Enter(word);
    return edit.Save();
}

WriteResult GraduateWord(Store &store, std::int32_t list, std::int32_t word, std::int32_t &windowCount)
{
    GraduationPass pass(store, list);
    windowCount = Graduate(store, pass, list, word);
    return pass.Finish();
}

WriteResult CheckCompletedWords(Store &store, std::int32_t list)
{
    GraduationPass pass(store, list);
    const std::vector<std::int32_t> members = pass.edit.members;
    for (const std::int32_t word : members) {
        if (pass.edit.Failed()) break;
        const WordRecord r = ReadWord(store, word);
        if (r.LearningState == StateInWindow && r.IsDoneInAllExercises()) Graduate(store, pass, list, word);
    }
    return pass.Finish();
}

WriteResult RecordConnectSuccess(Store &store, std::int32_t list, std::int32_t word)
{
    std::int32_t progress = 0;
    if (auto r = AdjustWindowProgress(store, word, 1, progress); !r) return r;
    ListHeader h;
    std::int32_t windowCount = 0;
    if (ReadListHeader(store, list, h) && progress >= h.ConnectTarget)
        return GraduateWord(store, list, word, windowCount);
    return {};
}

WriteResult RecordConnectFailure(Store &store, std::int32_t word)
{
    std::int32_t progress = 0;
    return AdjustWindowProgress(store, word, ProgressClear, progress);
}

WriteResult SetWindowSize(Store &store, std::int32_t list, std::int32_t size, std::int32_t &inForce)
{
    return SetWindowSize(store, list, size, {}, inForce);
}

namespace {

WriteResult ResizeWindow(Store &store, std::int32_t list, std::int32_t size,
                         const std::unordered_map<std::int32_t, std::int32_t> &knownStates, bool mayShrink,
                         std::int32_t &inForce)
{
    size = std::max(size, 0);
    inForce = size;
    MembershipIndex index(store);
    WindowEdit edit(store, index, list);
    if (!edit.Found()) return {};
    ListHeader &h = edit.h;
    if (size > h.MemberCount) {
        StoreShowMessage(store, WindowTooLargeMessage);
        return {};
    }

    struct Entry {
        std::int32_t word;
        WordRecord record;
    };
    std::vector<std::int32_t> waiting;
    std::unordered_set<std::int32_t> seenWaiting;
    std::vector<Entry> inWindow;
    // Only the members in the learning list are read whole.
    for (const std::int32_t word : edit.members) {
        const auto known = knownStates.find(word);
        const std::int32_t state = known != knownStates.end() ? known->second : ReadLearningState(store, word);
        if (state == StateWaiting) {
            if (seenWaiting.insert(word).second) waiting.push_back(word);
        } else if (state == StateInWindow) {
            // Only shrinking needs their records (to let the least advanced leave).
            inWindow.push_back({word, mayShrink ? ReadWord(store, word) : WordRecord {}});
        }
    }
    if (static_cast<std::int32_t>(inWindow.size()) != h.WindowCount) SizeMismatchError();

    if (size > h.WindowCount) {
        // Growing takes waiting members in member order, as many as there are.
        size = std::min<std::int32_t>(size, h.WindowCount + static_cast<std::int32_t>(waiting.size()));
        const std::int32_t entering = size - h.WindowCount;
        for (std::int32_t i = 0; i < entering; ++i) edit.Enter(waiting[static_cast<std::size_t>(i)]);
    } else if (size < h.WindowCount && !mayShrink) {
        // Nobody leaves; with no word waiting to follow, the size is what the list holds.
        if (waiting.empty()) size = h.WindowCount;
    } else if (size < h.WindowCount) {
        // Shrinking lets the least advanced leave first; equal progress keeps member order.
        std::stable_sort(inWindow.begin(), inWindow.end(), [](const Entry &a, const Entry &b) {
            return a.record.WindowProgress < b.record.WindowProgress;
        });
        std::unordered_set<std::int32_t> leaving;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(inWindow.size()) - size; ++i) {
            const Entry &e = inWindow[static_cast<std::size_t>(i)];
            if (!leaving.insert(e.word).second) continue;
            edit.Leave(e.word, Waiting(e.record));
        }
    }
    // The size chosen (or the part of it that could be filled) is kept, also when nothing moved.
    if (!edit.Failed()) h.WindowSize = size;
    inForce = h.WindowSize;
    return edit.Save();
}

}  // namespace

WriteResult SetWindowSize(Store &store, std::int32_t list, std::int32_t size,
                          const std::unordered_map<std::int32_t, std::int32_t> &knownStates, std::int32_t &inForce)
{
    return ResizeWindow(store, list, size, knownStates, true, inForce);
}

WriteResult FillWindowTo(Store &store, std::int32_t list, std::int32_t size,
                         const std::unordered_map<std::int32_t, std::int32_t> &knownStates, std::int32_t &inForce)
{
    return ResizeWindow(store, list, size, knownStates, false, inForce);
}

WriteResult ResetWindow(Store &store, std::int32_t list, std::int32_t &size)
{
    size = 0;
    MembershipIndex index(store);
    WindowEdit edit(store, index, list);
    if (!edit.Found()) return {};
    std::vector<std::int32_t> done;
    for (const std::int32_t word : edit.members) {
        if (edit.Failed()) break;
        if (std::find(done.begin(), done.end(), word) != done.end()) continue;
        done.push_back(word);
        const WordRecord r = ReadWord(store, word);
        if (r.LearningState == StateInWindow)
            edit.Leave(word, Waiting(r));
        else if (r.LearningState != StateWaiting || r.WindowProgress != 0)
            edit.Keep(WriteWord(store, Waiting(r), word));
    }
    if (!edit.Failed()) edit.h.WindowCount = 0;
    if (auto r = edit.Save(); !r) return r;
    // A word file may hold fewer words than its chosen size (it was made so, or lost words).
    return SetWindowSize(store, list, std::min(edit.h.WindowSize, static_cast<std::int32_t>(edit.members.size())),
                         size);
}

WriteResult ReadmitWord(Store &store, std::int32_t list, std::int32_t word)
{
    MembershipIndex index(store);
    WindowEdit edit(store, index, list);
    if (edit.Found()) return Readmit(store, edit, index, list, word);
    return {};
}

WriteResult ReadmitDueWords(Store &store, std::int32_t list)
{
    MembershipIndex index(store);
    std::unordered_map<std::int32_t, std::int32_t> states;
    return ReadmitDue(store, index, list, states);
}

WriteResult ReadmitDueWordsEverywhere(Store &store)
{
    // While no word file would find its earliest possible completion due, nothing is read.
    if (const auto bound = ReadReviewBound(store)) {
        bool anyDue = false;
        for (const std::int32_t list : ListIds(store)) {
            ListHeader h;
            if (ReadListHeader(store, list, h) && IsDue(store, *bound, h)) anyDue = true;
        }
        if (!anyDue) return {};
    }
    MembershipIndex index(store);
    std::unordered_map<std::int32_t, std::int32_t> states;
    for (const std::int32_t list : ListIds(store))
        if (auto r = ReadmitDue(store, index, list, states); !r) return r;
    // Every member was seen: the earliest completion left is the new bound.
    std::int32_t earliest = std::numeric_limits<std::int32_t>::max();
    for (const auto &[word, state] : states)
        if (IsCompletedState(state)) earliest = std::min(earliest, state);
    WriteResult bound = WriteReviewBound(store, earliest);
    SyncStudyHistory(store);
    return bound;
}

void ShowWindowAnsweredMessage(Store &store)
{
    StoreShowMessage(store, WindowAnsweredMessage);
}

void ShowListPassedMessage(Store &store)
{
    StoreShowMessage(store, ListPassedMessage);
}
