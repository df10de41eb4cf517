#pragma once
// The information panels fed from the store: a word file's header and a word's record.
#include "info_panels.h"
#include "list_header.h"
#include "word_record.h"

struct Store;

namespace views {

// The word-file panel for a position in the list registry.
class WordFileDetails : public kit::WordFileInfoPanel {
public:
    WordFileDetails(Store &store, QWidget *parent, int x, int y, int w, int h);

    // A position in the list registry, or negative for none.
    void ShowWordFile(int registryIndex);
    // 1 normal, 0 greyed, -1 forces a redraw; reload reads the header again.
    void SetState(int state, bool reload);
    int Shown() const { return index_; }
    const ListHeader &Header() const { return header_; }

private:
    Store &store_;
    void Reload();

    ListHeader header_ {};
    int index_ = -1;
};

// The word panel for a word id; its button plays the word's recording in the background.
class WordDetails : public kit::WordInfoPanel {
public:
    WordDetails(Store &store, QWidget *parent, int x, int y, int w, int h);

    void ShowWord(int wordId);  // negative empties the panel
    const WordRecord &Record() const { return record_; }

private:
    Store &store_;
    WordRecord record_ {};
};

}  // namespace views
