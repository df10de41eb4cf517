#include "learning_list.h"

#include "clock.h"
#include "fatal_error.h"
#include "store_host.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>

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

// Moves WindowCount of every word file holding the word (once per time it holds it).
void CountWindowChange(std::int32_t word, std::int32_t exceptList, int direction)
{
    for (const auto &[listId, times] : ListsHolding(word)) {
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

bool IsDue(std::int32_t completedAt, const ListHeader &h)
{
    const std::int64_t now = TheClock().Now();
    if (h.ReviewInDays != 0) return now - completedAt >= static_cast<std::int64_t>(h.ReviewInterval) * 86400;
    const CalendarTime a = TheClock().Local(completedAt);
    const CalendarTime b = TheClock().Local(now);
    return (b.year - a.year) * 12 + b.month - a.month >= h.ReviewInterval;
}

}  // namespace

void CountWindowEntry(std::int32_t word, std::int32_t exceptList)
{
    CountWindowChange(word, exceptList, +1);
}

void CountWindowExit(std::int32_t word, std::int32_t exceptList)
{
    CountWindowChange(word, exceptList, -1);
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
    Enter(word);
    h.WindowCount += Occurrences(ReadListMembers(list), word);
    WriteListHeader(list, h);
    CountWindowEntry(word, list);
}

std::int32_t GraduateWord(std::int32_t list, std::int32_t word)
{
    WordRecord r = ReadWord(word);
    const bool wasInWindow = r.LearningState == StateInWindow;
    r.WindowProgress = 0;
    r.LearningState = NowSeconds32();
    r.ExerciseDone[DoneCompleted] = 1;
    WriteWord(r, word);

    ListHeader h;
    ReadListHeader(list, h);
    const auto members = ReadListMembers(list);
    if (wasInWindow) h.WindowCount -= Occurrences(members, word);
    for (const std::int32_t candidate : members) {
        const WordRecord c = ReadWord(candidate);
        if (c.LearningState == StateWaiting && !c.IsCompleted()) {
            Enter(candidate);
            h.WindowCount += Occurrences(members, candidate);
            CountWindowEntry(candidate, list);
            break;
        }
    }
    h.WindowCount = std::max(h.WindowCount, 0);
    WriteListHeader(list, h);
    RecountCompletedWherever(word);
    if (wasInWindow) CountWindowExit(word, list);
    return h.WindowCount;
}

void CheckCompletedWords(std::int32_t list)
{
    for (const std::int32_t word : ReadListMembers(list)) {
        const WordRecord r = ReadWord(word);
        if (r.LearningState == StateInWindow && r.IsDoneInAllExercises()) GraduateWord(list, word);
    }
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

    std::int32_t count = h.WindowCount;
    if (count < size) {
        size = std::min<std::int32_t>(size, count + static_cast<std::int32_t>(waiting.size()));
        for (std::int32_t i = 0; i < size - h.WindowCount; ++i) {
            const std::int32_t word = waiting[static_cast<std::size_t>(i)];
            Enter(word);
            count += Occurrences(members, word);
            CountWindowEntry(word, list);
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
            CountWindowExit(word, list);
        }
    }
    h.WindowSize = size;
    h.WindowCount = count;
    WriteListHeader(list, h);
    return size;
}

std::int32_t ResetWindow(std::int32_t list)
{
    for (const std::int32_t word : ReadListMembers(list)) {
        const WordRecord r = ReadWord(word);
        if (r.LearningState == StateWaiting && r.WindowProgress == 0) continue;
        SetLearningState(word, StateWaiting, 0);
        if (r.LearningState == StateInWindow) CountWindowExit(word, list);
    }
    ListHeader h;
    if (!ReadListHeader(list, h)) return 0;
    h.WindowCount = 0;
    WriteListHeader(list, h);
    return SetWindowSize(list, h.WindowSize);
}

void ReadmitWord(std::int32_t list, std::int32_t word)
{
    ListHeader h;
    if (!ReadListHeader(list, h)) return;
    if (h.WindowCount >= h.WindowSize) {
        SetLearningState(word, StateWaiting, 0);
        return;
    }
    Enter(word);
    h.WindowCount += Occurrences(ReadListMembers(list), word);
    WriteListHeader(list, h);
    CountWindowEntry(word, list);
}

void ReadmitDueWords(std::int32_t list)
{
    ListHeader h;
    if (!ReadListHeader(list, h)) return;
    for (const std::int32_t word : ReadListMembers(list)) {
        const std::int32_t state = ReadWord(word).LearningState;
        if (state > 1 && IsDue(state, h)) ReadmitWord(list, word);
    }
}

void ReadmitDueWordsEverywhere()
{
    for (const std::int32_t list : ListIds()) ReadmitDueWords(list);
}

void ShowWindowAnsweredMessage()
{
    StoreShowMessage(WindowAnsweredMessage);
}

void ShowListPassedMessage()
{
    StoreShowMessage(ListPassedMessage);
}
