#pragma once
// The managers' word lists: a two-column list coloured by RowColour, one row per word.
#include "list_view.h"
#include "word_rows.h"

#include <functional>
#include <unordered_map>
#include <vector>

class QTreeWidgetItem;

namespace manage {

class WordListView : public kit::ListView2 {
public:
    WordListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);

    void Fill(const std::vector<WordRow> &rows);
    // Lists the words without reading them: a row is read by readRow when it is first drawn or
    // asked for, and kept. Rows set later (Update, SetColour) win over what was read.
    void FillLazily(std::vector<std::int32_t> ids, std::function<WordRow(std::int32_t)> readRow);
    void Append(const WordRow &row);
    virtual void Remove(int index);
    void Update(int index, const WordRow &row);
    void SetColour(int index, int colour) { SetValue(index, colour); }
    // The word of a row, or -1.
    std::int32_t WordAt(int index) const;
    std::vector<int> SelectedRows() const;

    // The texts and colour of a lazily listed word, read now if they were not read yet.
    virtual WordRow LazyRow(std::int32_t word) const;

protected:
    // One row per word whose texts and colour LazyRow gives when they are first asked for.
    void FillWords(std::vector<std::int32_t> ids);

private:
    std::vector<std::int32_t> words_;
    std::function<WordRow(std::int32_t)> readRow_;
    mutable std::unordered_map<std::int32_t, WordRow> read_;  // by word, as read
};

}  // namespace manage
