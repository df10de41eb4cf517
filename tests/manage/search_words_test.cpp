// The Learning List Manager's search ranking, against hand-made cases and against the ranking
// written out step by step (every piece of the search text, longest first) on random texts.
#include "search_words.h"

#include <gtest/gtest.h>

#include <random>

using namespace manage;

namespace {

SearchTable Table(const std::vector<std::u16string> &words, const std::vector<std::u16string> &meanings = {})
{
    std::vector<SearchEntry> entries;
    for (std::size_t k = 0; k < words.size(); ++k)
        entries.push_back({words[k], k < meanings.size() ? meanings[k] : u"", static_cast<std::int32_t>(100 + k),
                           static_cast<int>(k)});
    return SearchTable(std::move(entries));
}

std::vector<int> Search(SearchTable &table, const std::u16string &text, int mode = SearchByWord)
{
    const int n = table.SearchWords(text.data(), static_cast<int>(text.size()), mode);
    EXPECT_EQ(n, static_cast<int>(table.Results().size()));
    return table.Results();
}

// The ranking as stated: for each piece length from the whole text down to one character, each
// start in the search text, each entry in member order not matched yet that holds the piece.
std::vector<int> StatedRanking(const SearchTable &table, std::u16string text, int mode)
{
    text = SearchLower(text);
    const int length = static_cast<int>(text.size());
    std::vector<bool> matched(static_cast<std::size_t>(table.Size()), false);
    std::vector<int> order;
    for (int dropped = 0; dropped < length; ++dropped) {
        const int l = length - dropped;
        for (int start = 0; start <= dropped; ++start) {
            const std::u16string piece = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(l));
            for (int k = 0; k < table.Size(); ++k) {
                const std::u16string &t = mode == SearchByMeaning ? table.Entry(k).meaning : table.Entry(k).word;
                if (matched[static_cast<std::size_t>(k)] || static_cast<int>(t.size()) < l) continue;
                if (t.find(piece) != std::u16string::npos) {
                    order.push_back(k);
                    matched[static_cast<std::size_t>(k)] = true;
                }
            }
        }
    }
    return order;
}

struct RankCase {
    const char *name;
    std::u16string text;
    int mode;
    std::vector<int> expected;
};

TEST(SearchWordsTest, RanksByLongestPieceThenItsStartThenMemberOrder)
{
    SearchTable table =
        Table({u"Maus", u"Hase", u"Bahn", u"Haus", u"xyz", u"Sauna", u"Hausaufgabe", u"Uhr", u"Äpfel"},
              {u"mouse", u"hare", u"railway", u"house", u"", u"sauna", u"homework", u"clock", u"apples"});
    const std::vector<RankCase> cases = {
        // All four letters in a row, then "hau" or "aus", then "ha", "au", "us", then single letters.
        {"h-a-u-s", u"haus", SearchByWord, {3, 6, 0, 1, 5, 2, 7}},
        {"capitals", u"HAUS", SearchByWord, {3, 6, 0, 1, 5, 2, 7}},
        {"capital umlaut", u"ÄPFEL", SearchByWord, {8, 6, 1}},
        {"by meaning", u"house", SearchByMeaning, {3, 0, 6, 1, 7, 5, 8}},
        {"nothing shared", u"q", SearchByWord, {}},
        {"empty text", u"", SearchByWord, {}},
    };
    for (const RankCase &c : cases) {
        EXPECT_EQ(Search(table, c.text, c.mode), c.expected) << c.name;
        EXPECT_EQ(StatedRanking(table, c.text, c.mode), c.expected) << c.name << " (stated ranking)";
    }
}

TEST(SearchWordsTest, ANullTextListsEveryEntryInMemberOrder)
{
    SearchTable table = Table({u"b", u"a", u"b", u"c"});
    EXPECT_EQ(table.SearchWords(nullptr, 0, SearchByMeaning), 4);
    EXPECT_EQ(table.Results(), (std::vector<int> {0, 1, 2, 3}));
    Search(table, u"a");
    EXPECT_EQ(table.ShowAll(), 4);
    EXPECT_EQ(table.Results(), (std::vector<int> {0, 1, 2, 3}));
}

TEST(SearchWordsTest, EntriesAreLowerCaseAndCutTo200Units)
{
    const SearchTable table = Table({u"ÄÖÜ ẞ ABC" + std::u16string(300, u'X')}, {u"Übung"});
    EXPECT_EQ(table.Entry(0).word.substr(0, 9), u"äöü ß abc");
    EXPECT_EQ(table.Entry(0).word.size(), SearchTable::TextLimit);
    EXPECT_EQ(table.Entry(0).meaning, u"übung");
}

TEST(SearchWordsTest, GivesTheStatedRankingOnRandomTexts)
{
    std::mt19937 random(20261216);
    // Few letters, so that long shared pieces are common; capitals, umlauts and a surrogate pair too.
    const std::u16string alphabets[] = {u"ab", u"abcA", u"abcdeÄäBß", u"abcdefghijklmnopqrstuvwxyz \U0001F600"};
    for (int round = 0; round < 60; ++round) {
        const std::u16string &letters = alphabets[round % 4];
        const auto text = [&](int maxLength) {
            std::u16string t;
            const int n = std::uniform_int_distribution<int>(0, maxLength)(random);
            for (int i = 0; i < n; ++i)
                t.push_back(letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)]);
            return t;
        };
        std::vector<std::u16string> words, meanings;
        for (int k = 0; k < 40; ++k) {
            words.push_back(text(round % 10 == 9 ? 220 : 24));
            meanings.push_back(text(60));
        }
        SearchTable table = Table(words, meanings);
        for (int s = 0; s < 6; ++s) {
            const std::u16string search = text(s % 3 == 0 ? 100 : 12);
            const int mode = s % 2;
            ASSERT_EQ(Search(table, search, mode), StatedRanking(table, search, mode))
                << "round " << round << " search " << s;
        }
    }
}

}  // namespace
