/*
 * Keeps a two-column word list whose rows and word ids run side by side: row i of the tree shows
 * the word in words_[i]. Rows are either filled with finished texts at once, or made as lazy items
 * that hold a word id and ask the list when Qt asks them. Such a request goes from the item to
 * LazyRow, which reads the word once and keeps the result in read_ until the next fill.
 */
#include "word_list_view.h"

#include "text_limits.h"

#include <QTreeWidget>

namespace manage {
namespace {

// A row whose texts and colour its list reads when they are first asked for; what is set on the
// row itself afterwards takes their place.
class LazyWordItem : public QTreeWidgetItem {
public:
    LazyWordItem(const WordListView *list, std::int32_t word) : list_(list), word_(word) {}
    QVariant data(int column, int role) const override
    {
        // The value stored on the item comes first, so a text set by Update hides the lazy one;
        // only an unset value falls through to the list.
        const QVariant own = QTreeWidgetItem::data(column, role);
        if (own.isValid()) return own;
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const WordRow row = list_->LazyRow(word_);
            return FromU16(column == 0 ? row.first : row.second);
        }
        if (role == Qt::UserRole && column == 0) return list_->LazyRow(word_).colour;
        return own;
    }

private:
    const WordListView *list_;
    std::int32_t word_;
};

}  // namespace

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
    read_.clear();
    QList<Item> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const WordRow &row : rows) {
        items.push_back({FromU16(row.first), FromU16(row.second), row.colour});
        words_.push_back(row.wordId);
    }
    AddItems(items);
    SetRedraw(true);
}

void WordListView::FillLazily(std::vector<std::int32_t> ids, std::function<WordRow(std::int32_t)> readRow)
{
    readRow_ = std::move(readRow);
    FillWords(std::move(ids));
}

WordRow WordListView::LazyRow(std::int32_t word) const
{
    auto it = read_.find(word);
    // A word listed twice shares this one read.
    if (it == read_.end()) it = read_.emplace(word, readRow_(word)).first;
    return it->second;
}

// A subclass that calls this without FillLazily must override LazyRow, since an empty readRow_
// throws when called.
void WordListView::FillWords(std::vector<std::int32_t> ids)
{
    SetRedraw(false);
    Clear();
    // Without this, a word listed before would show the texts read for the earlier fill.
    read_.clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (const std::int32_t id : ids) items << new LazyWordItem(this, id);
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
    // An index outside the list is ignored, since erase must get a valid position and the tree and
    // words_ must stay equally long.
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
