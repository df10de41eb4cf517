#pragma once
// The managers' word lists: a two-column list coloured by RowColour, one row per word.
#include "list_view.h"
#include "word_rows.h"

#include <functional>
#include <vector>

class QTreeWidgetItem;

namespace manage {

class WordListView : public kit::ListView2 {
public:
    WordListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);

    void Fill(const std::vector<WordRow> &rows);
    void Append(const WordRow &row);
    virtual void Remove(int index);
    void Update(int index, const WordRow &row);
    void SetColour(int index, int colour) { SetValue(index, colour); }
    // The word of a row, or -1.
    std::int32_t WordAt(int index) const;
    std::vector<int> SelectedRows() const;

protected:
    // One row per word, each item made by makeItem (items that supply their texts when drawn).
    void FillWords(std::vector<std::int32_t> ids, const std::function<QTreeWidgetItem *(std::int32_t)> &makeItem);

private:
    std::vector<std::int32_t> words_;
};

}  // namespace manage
