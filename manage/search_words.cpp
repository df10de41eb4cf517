#include "search_words.h"

#include "store.h"
#include "word_files.h"
#include "words.h"

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>

namespace manage {

char16_t SearchLower(char16_t c)
{
    const auto plus = [c](int d) { return static_cast<char16_t>(c + d); };
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? plus(32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return plus(32);  // Latin-1 capitals, Ä Ö Ü among them
    if (c == 0x130) return u'i';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? plus(1) : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? plus(1) : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return plus(32);  // Greek
    if (c >= 0x400 && c <= 0x40F) return plus(80);                // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return plus(32);
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    return c;
}

std::u16string SearchLower(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t &c : lower) c = SearchLower(c);
    return lower;
}

namespace {

// Every piece of the search text, held as a suffix automaton: a text is read through it once to
// find the longest piece it contains and, among pieces that long, the earliest start in the search
// text. Each state stands for pieces that end at the same places in the search text; firstEnd is
// the first such place. Reading is one table step per character: the step already knows where the
// suffix links lead when the state has no way on, and characters the search text lacks share a
// column that goes back to the start.
class Pieces {
public:
    struct Best {
        int length = 0;  // 0: no piece occurs
        int start = 0;
    };

    explicit Pieces(std::u16string_view s) : column_(std::make_unique<std::array<std::uint16_t, 0x10000>>())
    {
        for (const char16_t c : s)
            if ((*column_)[c] == 0) (*column_)[c] = static_cast<std::uint16_t>(++columns_);
        ++columns_;  // column 0: every character the search text lacks
        states_.reserve(2 * s.size() + 1);
        NewState(0, -1, -1);
        int last = 0;
        for (std::size_t i = 0; i < s.size(); ++i) last = Extend(last, (*column_)[s[i]], static_cast<int>(i));
        BuildSteps();
    }

    Best LongestIn(std::u16string_view text) const
    {
        // The best piece so far as one number: longer wins, then the earlier start.
        std::int64_t best = 0;
        int row = 0, length = 0;  // row: the state's first step
        for (const char16_t c : text) {
            const Step &step = steps_[static_cast<std::size_t>(row + (*column_)[c])];
            row = step.row;
            length = step.length < 0 ? length + 1 : step.length;
            const std::int64_t start = step.firstEnd - length + 1;
            best = std::max(best, (static_cast<std::int64_t>(length) << 32) - start);
        }
        const int longest = static_cast<int>((best + 0xFFFFFFFFLL) >> 32);
        if (longest == 0) return {};
        return {longest, static_cast<int>((static_cast<std::int64_t>(longest) << 32) - best)};
    }

private:
    struct State {
        int len, link, firstEnd;
    };
    // Where a character leads: the state reached, by the place of its first step, and its firstEnd.
    struct Step {
        int row;
        int length;  // -1: one longer than before
        int firstEnd;
    };

    int Next(int state, int col) const { return next_[static_cast<std::size_t>(state * columns_ + col)]; }
    void SetNext(int state, int col, int to) { next_[static_cast<std::size_t>(state * columns_ + col)] = to; }

    int NewState(int len, int link, int firstEnd)
    {
        states_.push_back({len, link, firstEnd});
        next_.resize(next_.size() + static_cast<std::size_t>(columns_), -1);
        return static_cast<int>(states_.size()) - 1;
    }

    int CopyState(int from, int len)
    {
        const int copy = NewState(len, states_[static_cast<std::size_t>(from)].link,
                                  states_[static_cast<std::size_t>(from)].firstEnd);
        std::copy_n(next_.begin() + from * columns_, columns_, next_.begin() + copy * columns_);
        return copy;
    }

    int Extend(int last, int col, int at)
    {
        const int cur = NewState(states_[static_cast<std::size_t>(last)].len + 1, 0, at);
        int p = last;
        while (p != -1 && Next(p, col) < 0) {
            SetNext(p, col, cur);
            p = states_[static_cast<std::size_t>(p)].link;
        }
        if (p == -1) return cur;
        const int q = Next(p, col);
        if (states_[static_cast<std::size_t>(p)].len + 1 == states_[static_cast<std::size_t>(q)].len) {
            states_[static_cast<std::size_t>(cur)].link = q;
            return cur;
        }
        const int clone = CopyState(q, states_[static_cast<std::size_t>(p)].len + 1);
        while (p != -1 && Next(p, col) == q) {
            SetNext(p, col, clone);
            p = states_[static_cast<std::size_t>(p)].link;
        }
        states_[static_cast<std::size_t>(q)].link = clone;
        states_[static_cast<std::size_t>(cur)].link = clone;
        return cur;
    }

    // Steps of a state without a way on are those of its suffix link, which is shorter and so
    // done first; the start state goes back to itself with length 0.
    void BuildSteps()
    {
        std::vector<int> byLength(states_.size());
        for (std::size_t v = 0; v < states_.size(); ++v) byLength[v] = static_cast<int>(v);
        std::stable_sort(byLength.begin(), byLength.end(), [this](int a, int b) {
            return states_[static_cast<std::size_t>(a)].len < states_[static_cast<std::size_t>(b)].len;
        });
        steps_.assign(next_.size(), {0, 0, -1});
        for (const int v : byLength) {
            const int link = states_[static_cast<std::size_t>(v)].link;
            for (int col = 0; col < columns_; ++col) {
                Step &step = steps_[static_cast<std::size_t>(v * columns_ + col)];
                if (const int to = Next(v, col); to >= 0) {
                    step = {to * columns_, -1, states_[static_cast<std::size_t>(to)].firstEnd};
                } else if (link >= 0) {
                    step = steps_[static_cast<std::size_t>(link * columns_ + col)];
                    if (step.length < 0) step.length = states_[static_cast<std::size_t>(link)].len + 1;
                }
            }
        }
    }

    std::unique_ptr<std::array<std::uint16_t, 0x10000>> column_;  // character -> column, 0 = absent (made zeroed)
    int columns_ = 0;
    std::vector<State> states_;
    std::vector<int> next_;    // states x columns, -1 = no way
    std::vector<Step> steps_;  // states x columns
};

std::u16string Cut(std::u16string_view text)
{
    return SearchLower(text.substr(0, std::min(text.size(), SearchTable::TextLimit)));
}

}  // namespace

SearchTable::SearchTable(std::vector<SearchEntry> entries) : entries_(std::move(entries))
{
    for (SearchEntry &e : entries_) {
        e.word = Cut(e.word);
        e.meaning = Cut(e.meaning);
    }
}

SearchTable SearchTable::ForWordFile(std::int32_t listId, const std::function<void(const WordRecord &record)> &onRecord)
{
    std::vector<SearchEntry> entries;
    const std::vector<std::int32_t> members = ReadListMembers(CurrentStore(), listId);
    entries.reserve(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) {
        const WordRecord r = ReadWord(CurrentStore(), members[k]);
        entries.push_back({r.WordText(), r.MeaningText(), members[k], static_cast<int>(k)});
        if (onRecord) onRecord(r);
    }
    return SearchTable(std::move(entries));
}

int SearchTable::SearchWords(const char16_t *text, int length, int mode)
{
    results_.clear();
    if (!text) {
        for (int k = 0; k < Size(); ++k) results_.push_back(k);
        return Size();
    }
    if (length <= 0) return 0;
    const Pieces pieces(SearchLower(std::u16string_view(text, static_cast<std::size_t>(length))));
    struct Ranked {
        int length, start, entry;
    };
    std::vector<Ranked> ranked;
    for (int k = 0; k < Size(); ++k) {
        const SearchEntry &e = entries_[static_cast<std::size_t>(k)];
        const Pieces::Best best = pieces.LongestIn(mode == SearchByMeaning ? e.meaning : e.word);
        if (best.length > 0) ranked.push_back({best.length, best.start, k});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return std::tie(b.length, a.start, a.entry) < std::tie(a.length, b.start, b.entry);
    });
    results_.reserve(ranked.size());
    for (const Ranked &r : ranked) results_.push_back(r.entry);
    return static_cast<int>(results_.size());
}

}  // namespace manage
