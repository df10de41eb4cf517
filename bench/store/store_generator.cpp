/*
 * Builds the store that benchmarks run on and offers the timers they measure with. Generate counts
 * word ids upwards, writes a record for each and collects the ids into member lists; the two
 * registries come last, from the ids collected on the way. PrepareDataFolders has to come first,
 * because the paths after it are asked of CurrentStore(). Measure wraps Seconds with readings of
 * two CPU clocks.
 */
#include "store_generator.h"

#include "../bench_writes.h"
#include "store.h"

#include "binary_io.h"
#include "data_root.h"
#include "list_header.h"
#include "registry_file.h"
#include "word_record.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace benchstore {

using benchwrites::Must;
namespace {

constexpr std::int32_t RecentlyCompleted = 1765000000;

// The id picks the last letter, so words repeat every 26 ids: 1 and 27 both give "Wortb". A
// completed state also marks every exercise as done, so that the record does not contradict
// itself.
WordRecord NewRecord(std::int32_t id, std::int32_t state, int listCount)
{
    WordRecord r;
    r.WordId = id;
    r.SetWord(u"Wort" + std::u16string(1, static_cast<char16_t>(u'a' + id % 26)));
    r.SetMeaning(u"word");
    r.WordType = 1;
    r.HasSound = 1;
    r.LearningState = state;
    r.ListCount = listCount;
    if (IsCompletedState(state)) r.ExerciseDone.fill(1);
    return r;
}

// Writes a word file whose members are ids; window and completed counts from their states.
void WriteWordFile(std::int32_t listId, const std::vector<std::int32_t> &ids, int windowCount, int completed, int size)
{
    ListHeader h;
    h.ListNameLength =
        SetFieldText(h.ListName, u"Liste " + std::u16string(1, static_cast<char16_t>(u'A' + listId % 26)));
    h.WindowEnabled = 1;
    h.ConnectTarget = 6;
    h.ReviewInterval = 3;
    h.WindowSize = size;
    h.WindowCount = windowCount;
    h.CompletedCount = completed;
    // Counts every id, a shared word included: 250 own members and SharedWord make 251.
    h.MemberCount = static_cast<std::int32_t>(ids.size());
    const binio::Bytes bytes = EncodeWordFile(h, ids);
    Must(binio::WriteNewFile(WordFilePath(CurrentStore(), listId), bytes));
}

}  // namespace

void Generate(const std::string &root)
{
    Must(PrepareDataFolders(CurrentStore(), root));
    IdRegistry words, lists;
    std::int32_t nextWord = 1;
    for (std::int32_t list = 1; list <= FileCount; ++list) {
        std::vector<std::int32_t> ids;
        for (int m = 0; m < MembersPerFile; ++m) {
            // The first 10 are in the learning list, the next 20 completed recently (not yet due).
            const std::int32_t state = m < WindowSize ? 0 : m < WindowSize + 20 ? RecentlyCompleted : -1;
            // Sync::Later spares a flush for each of the many records; the SyncFileSystem call at
            // the end covers them together.
            Must(binio::WriteNewFile(WordRecordPath(CurrentStore(), nextWord),
                                     EncodeWordRecord(NewRecord(nextWord, state, 1)), binio::Sync::Later));
            ids.push_back(nextWord);
            words.Ids.push_back(nextWord++);
        }
        // The limit of 50 must match the list count in SharedWord's record below. Its state there
        // is -1, so the learning list and completed counts passed on the next line hold with or
        // without it.
        if (list <= 50) ids.push_back(SharedWord);
        WriteWordFile(list, ids, WindowSize, 20, WindowSize);
        lists.Ids.push_back(list);
    }
    std::vector<std::int32_t> big;
    for (int m = 0; m < BigMembers; ++m) {
        // Here only the first 10 are in the learning list and the rest have state -1, hence the
        // completed count of 0 below.
        Must(binio::WriteNewFile(WordRecordPath(CurrentStore(), nextWord),
                                 EncodeWordRecord(NewRecord(nextWord, m < WindowSize ? 0 : -1, 1)),
                                 binio::Sync::Later));
        big.push_back(nextWord);
        words.Ids.push_back(nextWord++);
    }
    WriteWordFile(FileCount + 1, big, WindowSize, 0, WindowSize);
    lists.Ids.push_back(FileCount + 1);
    // SharedWord must lie outside the ids counted up above, or this would overwrite one of their
    // records.
    Must(binio::WriteNewFile(WordRecordPath(CurrentStore(), SharedWord),
                             EncodeWordRecord(NewRecord(SharedWord, -1, 50))));
    words.Ids.push_back(SharedWord);
    words.LastId = SharedWord;
    lists.LastId = FileCount + 1;
    Must(WriteIdRegistry(WordRegistryPath(CurrentStore()), words));
    Must(WriteIdRegistry(ListRegistryPath(CurrentStore()), lists, 16));
    // A learner's store is on the disk already: the timed work must not pay for writing this one back.
    Must(binio::SyncFileSystem(DataRoot(CurrentStore())));
}

// Uses the steady clock, so setting the system time during a run cannot distort the result.
double Seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

double ClockSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

double ProcessCpuSeconds()
{
    return ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// cpu counts all threads of this process, thread only the calling one, and neither includes child
// processes. A cpu above wall means that threads worked in parallel; one far below it means that
// the work mostly waited, for the disk for instance.
Timing Measure(const std::function<void()> &work)
{
    const double cpu = ProcessCpuSeconds();
    const double thread = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    Timing t;
    t.wall = Seconds(work);
    t.cpu = ProcessCpuSeconds() - cpu;
    t.thread = ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
    return t;
}

}  // namespace benchstore
