/*
 * Shows the store's words in a list whose texts and colours come from one cache, rows_, keyed by
 * word id. After FillLazily the cache is empty, and LazyRow and the colour methods fill it through
 * RowOfWord as rows are needed. Fill, Append and Update store the row before passing its texts to
 * the base list, so text and colour agree. A second list shows word files and colours them by
 * whether they hold the word.
 */
#include "all_words_list_view.h"

#include "store.h"
#include "text_limits.h"
#include "words.h"

#include <QTreeWidget>

#include <algorithm>

namespace manage {
namespace {

WordRow Texts(const StoreWordRow &row)
{
    return {row.wordId, row.word, row.meaning, 0};
}

}  // namespace

AllWordsListView::AllWordsListView(Store &store, QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : WordListView(owner, x, y, w, h, std::move(onEvent)), store_(store)
{
    // ItemColour and SelectedItemColour fetch this with colours_.at(ColourOrphan), so its place
    // among the added colours must match that constant.
    AddColour(QColor(255, 0, 0));  // ColourOrphan
}

void AllWordsListView::Fill(const std::vector<StoreWordRow> &rows)
{
    std::vector<WordRow> texts;
    texts.reserve(rows.size());
    rows_.clear();
    for (const StoreWordRow &row : rows) {
        texts.push_back(Texts(row));
        rows_[row.wordId] = row;
    }
    WordListView::Fill(texts);
}

void AllWordsListView::FillLazily(const std::vector<std::int32_t> &ids)
{
    // Dropping the old rows makes every listed word be read afresh from the store when it is next
    // needed.
    rows_.clear();
    FillWords(ids);
}

WordRow AllWordsListView::LazyRow(std::int32_t word) const
{
    return Texts(RowOfWord(word));
}

const StoreWordRow &AllWordsListView::RowOfWord(std::int32_t word) const
{
    // The first request for a word reads the store and later ones return the kept row. The
    // reference stays good while other words are added, but not after the word is erased or the
    // cache cleared.
    auto it = rows_.find(word);
    if (it == rows_.end()) it = rows_.emplace(word, StoreRowOf(ReadWord(store_, word))).first;
    return it->second;
}

const StoreWordRow *AllWordsListView::RowAt(int index) const
{
    const std::int32_t word = WordAt(index);
    return word > 0 ? &RowOfWord(word) : nullptr;
}

void AllWordsListView::Append(const StoreWordRow &row)
{
    rows_[row.wordId] = row;
    WordListView::Append(Texts(row));
}

void AllWordsListView::Remove(int index)
{
    // The id is taken before the base list removes the row, because afterwards the index no longer
    // stands for this word.
    const std::int32_t word = WordAt(index);
    if (word <= 0) return;
    WordListView::Remove(index);
    rows_.erase(word);
}

void AllWordsListView::Update(int index, const StoreWordRow &row)
{
    // A row is replaced only by newer data for the same word; a mismatched index changes nothing.
    if (WordAt(index) != row.wordId) return;
    rows_[row.wordId] = row;
    WordListView::Update(index, Texts(row));
    RefreshColours();
}

void AllWordsListView::Reread(int index)
{
    // Goes past the cache to the store, then lets Update overwrite the kept row.
    const std::int32_t word = WordAt(index);
    if (word > 0) Update(index, StoreRowOf(ReadWord(store_, word)));
}

void AllWordsListView::ShowOrphans(bool on)
{
    showOrphans_ = on;
    RefreshColours();
}

int AllWordsListView::IndexOfWord(std::int32_t word) const
{
    for (int k = 0; k < Count(); ++k)
        if (WordAt(k) == word) return k;
    return -1;
}

QColor AllWordsListView::ItemColour(int index) const
{
    const StoreWordRow *row = RowAt(index);
    return row ? colours_.at(StoreRowColour(*row, showOrphans_)) : colours_.front();
}

QColor AllWordsListView::SelectedItemColour(int index) const
{
    const StoreWordRow *row = RowAt(index);
    const bool orphan = row && StoreRowColour(*row, showOrphans_) == ColourOrphan;
    return orphan ? colours_.at(ColourOrphan) : WordListView::SelectedItemColour(index);
}

MembershipListView::MembershipListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : kit::ListView(owner, x, y, w, h, std::move(onEvent))
{}

void MembershipListView::Fill(const std::vector<Membership> &rows)
{
    SetRedraw(false);
    Clear();
    // Kept in the same order as the rows shown, so At can use a list index directly.
    rows_ = rows;
    for (const Membership &row : rows_) AppendRow({FromU16(row.name)}, row.holds ? 1 : 0);
    SetRedraw(true);
}

const Membership *MembershipListView::At(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < rows_.size() ? &rows_[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

QColor MembershipListView::ItemColour(int index) const
{
    const Membership *row = At(index);
    return row && row->holds ? QColor(0, 0, 192) : QColor(210, 210, 210);
}

}  // namespace manage
