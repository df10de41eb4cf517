#pragma once
// The lists of the all installed words manager: every word of the store, coloured from what its
// row keeps (toggling the orphans recolours without touching a row), and the word files a word
// belongs to.
#include "all_words_rules.h"
#include "word_list_view.h"

#include <unordered_map>

struct Store;

namespace manage {

class AllWordsListView : public WordListView {
public:
    AllWordsListView(Store &store, QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);

    void Fill(const std::vector<StoreWordRow> &rows);
    // Lists the words without reading them: a row's word is read when the row is first drawn.
    void FillLazily(const std::vector<std::int32_t> &ids);
    void Append(const StoreWordRow &row);
    // The row of a listed word, read now if it was not read yet.
    const StoreWordRow &RowOfWord(std::int32_t word) const;
    WordRow LazyRow(std::int32_t word) const override;
    // How many words have been read so far.
    std::size_t RowsRead() const { return rows_.size(); }
    void Remove(int index) override;
    void Update(int index, const StoreWordRow &row);
    // Reads the word of a row again (its texts and what colours it).
    void Reread(int index);
    void ShowOrphans(bool on);
    bool OrphansShown() const { return showOrphans_; }
    int IndexOfWord(std::int32_t word) const;

protected:
    QColor ItemColour(int index) const override;
    // An orphan stays red while selected.
    QColor SelectedItemColour(int index) const override;

private:
    Store &store_;
    const StoreWordRow *RowAt(int index) const;

    mutable std::unordered_map<std::int32_t, StoreWordRow> rows_;  // by word, as read
    bool showOrphans_ = false;
};

// One row per installed word file: blue for those holding the current word, light grey otherwise.
class MembershipListView : public kit::ListView {
public:
    MembershipListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent);

    void Fill(const std::vector<Membership> &rows);
    const Membership *At(int index) const;

protected:
    QColor ItemColour(int index) const override;

private:
    std::vector<Membership> rows_;
};

}  // namespace manage
