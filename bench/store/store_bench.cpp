// Store benchmark: a data root of 200 word files holding 50,000 words (250 members each, learning
// list 10), plus one word file of 5,000 members. (s) times the start-up work of vokabo-cli lists
// (data folder, lock, check of the registries and word files, registries, readmission) against an
// empty store. Usage: store_bench [folder] (default: a temporary one).
#include "store.h"
#include "store_generator.h"
#include "bench_folder.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "learning_list.h"
#include "list_header.h"
#include "registry_file.h"
#include "verify_store.h"
#include "word_files.h"
#include "word_record.h"
#include "words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program; passing it to posix_spawn gives the child this
// process's environment.
extern char **environ;

using namespace benchstore;

namespace {

// Wall time of vokabo-cli lists on a data root, its output discarded.
double ListsSeconds(const std::string &root)
{
    // args owns the characters and argv only points into them, so args must not change once the
    // pointers are taken. posix_spawn finds the end of the arguments by the closing null pointer.
    std::vector<std::string> args {VOKABO_CLI, "--data-root", root, "lists"};
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only descriptor 1 is redirected, so what the command writes to stderr still shows.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    // The wait belongs to the timed work: posix_spawn returns once the child is started, and the
    // time wanted runs until the child has ended.
    const double seconds = Seconds([&] {
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&quiet);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "vokabo-cli lists failed on %s\n", root.c_str());
        std::exit(1);
    }
    return seconds;
}

// Sorts seven runs and takes index 3, so that up to three slow outliers cannot pull the result up
// as they would a mean.
double MedianListsSeconds(const std::string &root)
{
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) runs.push_back(ListsSeconds(root));
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

// The parts share one store and build on each other, so their order matters: (c) grows the
// learning list that (b) then checks, and (e) thins out the word file that (f) deletes. Moving a
// part changes what the later ones measure.
int main(int argc, char **argv)
{
    const std::string root = benchstore::BenchRoot(argc, argv, "vokabo-store-bench");
    // Empties the folder, one given as argv[1] too, so that the store starts from nothing.
    std::filesystem::remove_all(root);
    std::printf("generating %d word files of %d members and one of %d in %s ...\n", FileCount, MembersPerFile,
                BigMembers, root.c_str());
    Generate(root);

    {
        // Cuts the closing slash before adding the suffix: "/tmp/x/" gives "/tmp/x-empty/", a
        // neighbour of the root and not a folder inside it.
        const std::string empty = root.substr(0, root.size() - 1) + "-empty/";
        std::filesystem::remove_all(empty);
        std::filesystem::create_directories(empty);
        ListsSeconds(empty);  // sets the empty data folder up
        // The first start on a folder without a review bound reads every member once.
        std::printf("(s) first start (reads every member, writes the review bound): %.3f s\n", ListsSeconds(root));
        // Taken after the first start above, so that its one-off work stays out of the median.
        const double full = MedianListsSeconds(root);
        const double none = MedianListsSeconds(empty);
        std::printf("(s) start-up, vokabo-cli lists, median of 7: %.3f s with 200 files / 55,000 words, %.3f s empty: "
                    "%.3f s more, ratio %.2f\n",
                    full, none, full - none, full / none);
        std::filesystem::remove_all(empty);
    }

    std::vector<double> loads;
    for (int run = 0; run < 5; ++run)
        loads.push_back(Seconds([] {
            LoadListRegistry(CurrentStore());
            LoadWordRegistry(CurrentStore());
        }));
    // After sorting, index 2 of the five is the median and index 0 the fastest.
    std::sort(loads.begin(), loads.end());
    std::printf("(a) LoadListRegistry + LoadWordRegistry, warm, median of 5: %.3f s (best %.3f s)\n", loads[2],
                loads[0]);

    const std::int32_t bigList = BigList;
    bool failed = false;
    // A failed write is printed and remembered but does not stop the run: the later parts still
    // give their times, and the exit code reports the failure.
    const auto wrote = [&](const WriteResult &r) {
        if (!r) {
            std::fprintf(stderr, "%s\n", r.Message().c_str());
            failed = true;
        }
    };
    std::int32_t inForce = 0;
    const double grow = Seconds([&] { wrote(SetWindowSize(CurrentStore(), bigList, 500, inForce)); });
    std::printf("(c) SetWindowSize 10 -> 500 on the 5,000-member file: %.3f s\n", grow);

    // 100 of the 500 in the learning list are now done in every exercise.
    int marked = 0;
    // Picks words in the learning list (state 0) whose id divides by 5. The big file's ids are
    // consecutive, so 500 of them in the list hold exactly 100 such words. This runs outside the
    // timing, so (b) measures the check alone.
    for (const std::int32_t w : ReadListMembers(CurrentStore(), bigList)) {
        if (marked == 100) break;
        WordRecord r = ReadWord(CurrentStore(), w);
        if (r.LearningState != 0 || w % 5 != 0) continue;
        for (int slot : {0, 1, 2, 3, 4}) r.ExerciseDone[static_cast<std::size_t>(slot)] = 1;
        // The mark has to reach the store, since CheckCompletedWords is handed only the word
        // file's id and not these records.
        wrote(WriteWord(CurrentStore(), r, w));
        ++marked;
    }
    const double check = Seconds([&] { wrote(CheckCompletedWords(CurrentStore(), bigList)); });
    std::printf("(b) CheckCompletedWords, 5,000 members, list of 500 with %d done: %.3f s\n", marked, check);

    // Generate put this word into the first 50 word files, so one delete has 50 member lists to
    // deal with.
    const double del = Seconds([&] { wrote(DeleteWord(CurrentStore(), SharedWord)); });
    std::printf("(d) DeleteWord of a word held by 50 word files: %.3f s\n", del);

    // Every fifth member of the 5,000-member file: the managers' delete of selected words.
    std::vector<std::int32_t> selected;
    // Read before the delete and used again for (f): indexes 0, 5, 10 and so on select 1,000 of
    // 5,000 members, which leaves 4,000 for the count printed there.
    const auto bigMembers = ReadListMembers(CurrentStore(), bigList);
    for (std::size_t i = 0; i < bigMembers.size(); i += 5) selected.push_back(bigMembers[i]);
    const double some = Seconds([&] { wrote(DeleteWords(CurrentStore(), selected)); });
    std::printf("(e) DeleteWords of %zu selected words of the 5,000-member file: %.3f s (target 1 s)\n",
                selected.size(), some);

    // DeleteList is given a position in ListIds, not a word file's id, so the id is looked up
    // first, outside the timing.
    const auto position = std::find(ListIds(CurrentStore()).begin(), ListIds(CurrentStore()).end(), bigList) -
                          ListIds(CurrentStore()).begin();
    // Filled in by DeleteList apart from its WriteResult; the exit code asks for both, so a call
    // that reports no error but deletes nothing still fails the run.
    bool deleted = false;
    const double whole =
        Seconds([&] { wrote(DeleteList(CurrentStore(), static_cast<int>(position), false, {}, deleted)); });
    std::printf("(f) DeleteList of that word file with its %zu remaining words: %.3f s (target 2 s)\n",
                bigMembers.size() - selected.size(), whole);

    // Has to run before the folder goes: it checks that the store is still consistent after all
    // the changes above. The full count is printed, but only the first five problems.
    const auto problems = VerifyStore(root);
    std::printf("VerifyStore: %zu problems\n", problems.size());
    for (std::size_t i = 0; i < problems.size() && i < 5; ++i) std::printf("  %s\n", problems[i].c_str());
    std::filesystem::remove_all(root);
    return problems.empty() && !failed && deleted ? 0 : 1;
}
