#include "word_list_view.h"

#include "text_limits.h"

#include <QTreeWidget>

namespace manage {

WordListView::WordListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : kit::ListView2(owner, x, y, w, h, std::move(onEvent))
{
    // Indexed by RowColour, after the list's own first colour (0, never used here).
    for (const QColor &c : {QColor(165, 165, 165), QColor(0, 0, 128), QColor(0, 0, 220)}) AddColour(c);
}

void WordListView::Fill(const std::vector<WordRow> &rows)
{
    SetRedraw(false);
    Clear();
    words_.clear();
    QList<Item> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const WordRow &row : rows) {
        items.push_back({FromU16(row.first), FromU16(row.second), row.colour});
        words_.push_back(row.wordId);
    }
    AddItems(items);
    SetRedraw(true);
}

void WordListView::FillWords(std::vector<std::int32_t> ids, const std::function<QTreeWidgetItem *(std::int32_t)> &makeItem)
{
    SetRedraw(false);
    Clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (const std::int32_t id : ids) items << makeItem(id);
    words_ = std::move(ids);
    tree_->addTopLevelItems(items);
    SetRedraw(true);
}

void WordListView::Append(const WordRow &row)
{
    AddItem(FromU16(row.first), FromU16(row.second), row.colour);
    words_.push_back(row.wordId);
}

void WordListView::Remove(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= words_.size()) return;
    RemoveItem(index);
    words_.erase(words_.begin() + index);
}

void WordListView::Update(int index, const WordRow &row)
{
    SetItem(index, FromU16(row.first), FromU16(row.second));
    SetValue(index, row.colour);
}

std::int32_t WordListView::WordAt(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < words_.size() ? words_[static_cast<std::size_t>(index)] : -1;
}

std::vector<int> WordListView::SelectedRows() const
{
    QList<int> selected;
    GetSelected(selected);
    return {selected.begin(), selected.end()};
}

}  // namespace manage
