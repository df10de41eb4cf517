// Learning List Manager search benchmark: SearchWords over a word file of 5,000 words for search
// texts of 100 and 20 characters, by Word (words of 4 to 20 characters) and by Meaning (every
// meaning 200 characters, the most the search reads), and the search table built from the word
// file on disk as the window does when it opens. Usage: search_bench [folder] (default: a
// temporary one).
#include "../bench_writes.h"
#include "bench_folder.h"
#include "data_root.h"
#include "search_words.h"
#include "store.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace manage;

namespace {

constexpr int Words = 5000;
constexpr int Runs = 40;

const char16_t *const Syllables[] = {u"haus",  u"ber",  u"ge",   u"schaft", u"ein", u"un", u"ter", u"ling", u"kraft",
                                     u"stein", u"wald", u"mann", u"frau",   u"ück", u"ä",  u"ei",  u"en",   u"sch"};

std::u16string Text(std::mt19937 &random, std::size_t length)
{
    std::u16string t;
    std::uniform_int_distribution<std::size_t> pick(0, std::size(Syllables) - 1);
    while (t.size() < length) {
        t += Syllables[pick(random)];
        if (random() % 5 == 0) t += u' ';
    }
    t.resize(length);
    return t;
}

std::vector<SearchEntry> Entries(std::mt19937 &random)
{
    std::vector<SearchEntry> entries;
    for (int k = 0; k < Words; ++k)
        entries.push_back({Text(random, 4 + random() % 17), Text(random, SearchTable::TextLimit), k + 1, k});
    return entries;
}

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Fastest, median and worst of Runs searches with fresh texts of the given length (the worst
// includes whatever else the machine ran meanwhile).
void Measure(SearchTable &table, std::mt19937 &random, std::size_t length, int mode)
{
    std::vector<double> ms;
    int results = 0;
    for (int run = 0; run < Runs; ++run) {
        const std::u16string search = Text(random, length);
        const auto start = std::chrono::steady_clock::now();
        results += table.SearchWords(search.data(), static_cast<int>(search.size()), mode);
        ms.push_back(Ms(start));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("SearchWords, %3zu characters by %-7s over %d words: fastest %.2f ms, median %.2f ms, worst %.2f ms "
                "(%d results on average)\n",
                length, mode == SearchByWord ? "Word" : "Meaning", Words, ms.front(), ms[ms.size() / 2], ms.back(),
                results / Runs);
}

// The window's table: the word file's members read from disk.
void MeasureTableFromDisk(const std::string &root, std::mt19937 &random)
{
    std::filesystem::remove_all(root);
    benchwrites::Must(PrepareDataFolders(CurrentStore(), root));
    LoadWordRegistry(CurrentStore());
    benchwrites::Must(LoadListRegistry(CurrentStore()));
    WordFileBatch batch(CurrentStore(), u"Bench", 0, 1);
    for (const SearchEntry &e : Entries(random)) {
        WordRecord r;
        r.SetWord(e.word);
        r.SetMeaning(e.meaning);
        r.ListCount = 1;
        benchwrites::AddNewWord(batch, r);
    }
    const std::int32_t list = benchwrites::Commit(batch, 10);
    const auto start = std::chrono::steady_clock::now();
    const SearchTable table = SearchTable::ForWordFile(list);
    std::printf("search table of %d members read from the word file: %.1f ms\n", table.Size(), Ms(start));
    std::filesystem::remove_all(root);
}

}  // namespace

int main(int argc, char **argv)
{
    std::mt19937 random(15);
    SearchTable table(Entries(random));
    for (const std::size_t length : {100, 20})
        for (const int mode : {SearchByWord, SearchByMeaning}) Measure(table, random, length, mode);
    const std::string root = benchstore::BenchRoot(argc, argv, "vokabo-search-bench");
    MeasureTableFromDisk(root, random);
    return 0;
}
