// Multiple-choice benchmark: setting up a question (reading the word, drawing four choices, the
// asked count written back) on a data root of 50,000 words in 200 word files of 250 members,
// learning lists of 10. Usage: multichoice_bench [folder] (default: a temporary one).
#include "binary_io.h"
#include "bench_folder.h"
#include "data_root.h"
#include "exercise_options.h"
#include "list_header.h"
#include "multichoice_engine.h"
#include "random_source.h"
#include "registry_file.h"
#include "store.h"
#include "verify_store.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int FileCount = 200;
constexpr int MembersPerFile = 250;
constexpr int WindowSize = 10;
constexpr int Questions = 2000;

// Widens the decimal digits one by one, which is enough because to_string yields only ASCII
// characters.
std::u16string Number(int n)
{
    std::u16string s;
    for (const char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
    return s;
}

// Writes the records, word files and registries straight to disk with consecutive ids from 1, so
// list k holds words 250(k-1)+1 to 250k: list 2 has 251 to 500. The registries come last, once the
// id lists are full.
void Generate(const std::string &root)
{
    PrepareDataFolders(CurrentStore(), root);
    IdRegistry words, lists;
    std::int32_t next = 1;
    for (std::int32_t list = 1; list <= FileCount; ++list) {
        std::vector<std::int32_t> ids;
        for (int m = 0; m < MembersPerFile; ++m, ++next) {
            WordRecord r;
            r.WordId = next;
            r.SetWord(u"Wort " + Number(next));
            r.SetMeaning(u"word " + Number(next) + u", term " + Number(next));
            r.WordType = next % 4;  // mixed types: some draws are refused for their type
            r.HasSound = 1;
            // The first ten members get state 0 and the other 240 get -1. This has to agree with
            // the WindowCount put in the header below.
            r.LearningState = m < WindowSize ? 0 : -1;
            r.ListCount = 1;
            binio::WriteNewFile(WordRecordPath(CurrentStore(), next), EncodeWordRecord(r));
            ids.push_back(next);
            words.Ids.push_back(next);
        }
        ListHeader h;
        h.ListNameLength = SetFieldText(h.ListName, u"Liste " + Number(list));
        h.WindowEnabled = 1;
        h.ConnectTarget = 6;
        h.ReviewInterval = 3;
        h.WindowSize = WindowSize;
        h.WindowCount = WindowSize;
        h.MemberCount = MembersPerFile;
        const binio::Bytes bytes = EncodeWordFile(h, ids);
        binio::WriteNewFile(WordFilePath(CurrentStore(), list), bytes);
        lists.Ids.push_back(list);
    }
    // The loop leaves next one past the last word, so 50,001 gives a LastId of 50,000.
    words.LastId = next - 1;
    lists.LastId = FileCount;
    WriteIdRegistry(WordRegistryPath(CurrentStore()), words);
    WriteIdRegistry(ListRegistryPath(CurrentStore()), lists, 16);
}

// All three are milliseconds per question.
struct Figures {
    double median, p99, worst;
};

// Times SetUpQuestion over the learning list of word files in turn.
Figures Measure(MultichoiceKind kind, int choicesFromCurrent)
{
    // The options are stored before the first engine of this kind is built, so that each run has
    // its own share of choices from the current file.
    WriteMultichoiceOptions(CurrentStore(), kind, {0, 0, 1000, choicesFromCurrent, 0, 0});
    std::vector<double> ms;
    // Only the sample count ends this loop, not the list number. With ten questions from each
    // list, 200 lists give exactly 2,000, so raising Questions calls for more files or larger
    // learning lists.
    for (std::int32_t list = 1; ms.size() < Questions; ++list) {
        MultichoiceOptions options;
        exercises::MultichoiceEngine engine(kind, options, {});
        if (!engine.Start(list, false, true)) continue;
        for (std::size_t i = 0; i < engine.QuestionOrder().size() && ms.size() < Questions; ++i) {
            // Building and starting the engine stay outside the clock; each sample covers one
            // SetUpQuestion call alone.
            const auto start = std::chrono::steady_clock::now();
            engine.SetUpQuestion(static_cast<int>(i));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 2,000 sorted samples these are indices 1000, 1980 and 1999.
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string root = benchstore::BenchRoot(argc, argv, "vokabo-multichoice-bench");
    // The folder is emptied here and deleted at the end, even if it was named on the command line.
    std::filesystem::remove_all(root);
    std::printf("generating %d word files of %d members (%d words) in %s ...\n", FileCount, MembersPerFile,
                FileCount * MembersPerFile, root.c_str());
    Generate(root);
    LoadListRegistry(CurrentStore());
    LoadWordRegistry(CurrentStore());
    // A fixed seed keeps the draws comparable between runs of the program. It is set once, so
    // reordering the table below changes what each kind draws.
    SeedRandom(2305);

    const struct {
        MultichoiceKind kind;
        int fromCurrent;
        const char *what;
    } runs[] = {
        {MultichoiceKind::MCE, 0, "MCE, all four choices from other word files"},
        {MultichoiceKind::MCK, 2, "MCK, two from the current file (overlap tests), two from others"},
        {MultichoiceKind::LIS, 4, "LIS, all four from the current file"},
    };
    for (const auto &run : runs) {
        const Figures f = Measure(run.kind, run.fromCurrent);
        std::printf("SetUpQuestion, %s, %d questions: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                    run.what, Questions, f.median, f.p99, f.worst);
    }

    // Checked after the questions have written their asked counts back; a single problem makes the
    // exit status 1.
    const auto problems = VerifyStore(root);
    std::printf("VerifyStore: %zu problems\n", problems.size());
    std::filesystem::remove_all(root);
    return problems.empty() ? 0 : 1;
}
