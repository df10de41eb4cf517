#pragma once
// The Learning List Manager's search over one word file's words: every word that shares a piece of
// the search text is found, ranked by the longest piece it holds (longer first), then by where that
// piece starts in the search text (earlier first), then by member order.
#include "word_record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Store;

namespace manage {

enum SearchMode { SearchByWord = 0, SearchByMeaning = 1 };

// The lower-case form the search compares, one UTF-16 unit for one (so lengths do not change).
char16_t SearchLower(char16_t c);
std::u16string SearchLower(std::u16string_view text);

struct SearchEntry {
    std::u16string word;     // lower case, at most 200 units
    std::u16string meaning;  // lower case, at most 200 units
    std::int32_t wordId = 0;
    int member = 0;  // position in the word file's members
};

class SearchTable {
public:
    static constexpr std::size_t TextLimit = 200;

    SearchTable() = default;
    // One entry per member, in member order; the texts are lowered and cut here.
    explicit SearchTable(std::vector<SearchEntry> entries);
    // The members of a word file, each record read once and shown to onRecord, if given, in member order.
    static SearchTable ForWordFile(Store &store, std::int32_t listId,
                                   const std::function<void(const WordRecord &record)> &onRecord = {});

    // Ranks the entries against the text (any case) by Word (mode 0) or Meaning (1) and returns
    // the number of results. A null text makes every entry a result, in member order.
    int SearchWords(const char16_t *text, int length, int mode);
    // Every entry a result, in member order.
    int ShowAll() { return SearchWords(nullptr, 0, SearchByWord); }

    // Entry positions of the current results, best first.
    const std::vector<int> &Results() const { return results_; }
    const SearchEntry &Entry(int position) const { return entries_[static_cast<std::size_t>(position)]; }
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<SearchEntry> entries_;
    std::vector<int> results_;
};

}  // namespace manage
