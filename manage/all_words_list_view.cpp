#include "all_words_list_view.h"

#include "text_limits.h"
#include "words.h"

#include <algorithm>

namespace manage {
namespace {

WordRow Texts(const StoreWordRow &row) { return {row.wordId, row.word, row.meaning, 0}; }

}  // namespace

AllWordsListView::AllWordsListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : WordListView(owner, x, y, w, h, std::move(onEvent))
{
    AddColour(QColor(255, 0, 0));  // ColourOrphan
}


void AllWordsListView::Fill(const std::vector<StoreWordRow> &rows)
{
    std::vector<WordRow> texts;
    texts.reserve(rows.size());
    for (const StoreWordRow &row : rows) texts.push_back(Texts(row));
    rows_ = rows;
    WordListView::Fill(texts);
}

void AllWordsListView::Append(const StoreWordRow &row)
{
    rows_.push_back(row);
    WordListView::Append(Texts(row));
}

void AllWordsListView::Remove(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
    rows_.erase(rows_.begin() + index);
    WordListView::Remove(index);
}

void AllWordsListView::Update(int index, const StoreWordRow &row)
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
    rows_[static_cast<std::size_t>(index)] = row;
    WordListView::Update(index, Texts(row));
    RefreshColours();
}

void AllWordsListView::Reread(int index)
{
    const std::int32_t word = WordAt(index);
    if (word > 0) Update(index, StoreRowOf(ReadWord(word)));
}

void AllWordsListView::ShowOrphans(bool on)
{
    showOrphans_ = on;
    RefreshColours();
}

int AllWordsListView::IndexOfWord(std::int32_t word) const
{
    const auto it = std::find_if(rows_.begin(), rows_.end(), [word](const StoreWordRow &r) { return r.wordId == word; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

QColor AllWordsListView::ItemColour(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return colours_.front();
    return colours_.at(StoreRowColour(rows_[static_cast<std::size_t>(index)], showOrphans_));
}

QColor AllWordsListView::SelectedItemColour(int index) const
{
    const bool orphan = index >= 0 && static_cast<std::size_t>(index) < rows_.size() &&
                        StoreRowColour(rows_[static_cast<std::size_t>(index)], showOrphans_) == ColourOrphan;
    return orphan ? colours_.at(ColourOrphan) : WordListView::SelectedItemColour(index);
}

MembershipListView::MembershipListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : kit::ListView(owner, x, y, w, h, std::move(onEvent))
{
}

void MembershipListView::Fill(const std::vector<Membership> &rows)
{
    SetRedraw(false);
    Clear();
    rows_ = rows;
    for (const Membership &row : rows_) AppendRow({FromU16(row.name)}, row.holds ? 1 : 0);
    SetRedraw(true);
}

const Membership *MembershipListView::At(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < rows_.size() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

QColor MembershipListView::ItemColour(int index) const
{
    const Membership *row = At(index);
    return row && row->holds ? QColor(0, 0, 192) : QColor(210, 210, 210);
}

}  // namespace manage
