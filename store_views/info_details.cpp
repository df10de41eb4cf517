/*
 * Feeds two information panels from the store: a registry position or a word id is looked up, its
 * record kept as a member, and the facts handed to the kit base class for display. A null pointer
 * to ShowFacts stands for nothing to show.
 */
#include "info_details.h"

#include "data_root.h"
#include "play_sound.h"
#include "store.h"
#include "word_files.h"
#include "words.h"

namespace views {

WordFileDetails::WordFileDetails(Store &store, QWidget *parent, int x, int y, int w, int h)
    : kit::WordFileInfoPanel(parent, x, y, w, h), store_(store)
{}

void WordFileDetails::Reload()
{
    const auto &ids = ListIds(store_);
    // The sign test comes first, since a negative index would become a huge std::size_t.
    if (index_ >= 0 && index_ < static_cast<int>(ids.size()) &&
        ReadListHeader(store_, ids[static_cast<std::size_t>(index_)], header_)) {
        const kit::WordFileFacts facts {QString::fromStdU16String(header_.Name()), header_.MemberCount,
                                        header_.WindowCount, QString::fromStdString(CompletionText(header_))};
        ShowFacts(&facts);
        return;
    }
    // A stale position or failed read also clears the kept header, so Header() and Shown() agree
    // with the empty panel.
    header_ = ListHeader {};
    index_ = -1;
    ShowFacts(nullptr);
}

void WordFileDetails::ShowWordFile(int registryIndex)
{
    index_ = registryIndex < 0 ? -1 : registryIndex;
    Reload();
}

void WordFileDetails::SetState(int state, bool reload)
{
    // An unchanged state returns before reload is looked at.
    if (state != -1 && state == State()) return;
    if (reload) Reload();
    kit::WordFileInfoPanel::SetState(state);
}

WordDetails::WordDetails(Store &store, QWidget *parent, int x, int y, int w, int h)
    : kit::WordInfoPanel(parent, x, y, w, h), store_(store)
{
    SetPlayer(
        [this](int wordId) { return static_cast<int>(sound::PlayWordSoundInBackground(DataRoot(store_), wordId)); });
}

void WordDetails::ShowWord(int wordId)
{
    if (wordId < 0) {
        record_ = WordRecord {};
        ShowFacts(nullptr);
        return;
    }
    // If ReadWord throws DamagedRecord, record_ and the panel keep the previous word.
    record_ = ReadWord(store_, wordId);
    kit::WordFacts facts {record_.WordId,
                          QString::fromStdU16String(record_.WordText()),
                          QString::fromStdU16String(record_.MeaningText()),
                          record_.HasSound != 0,
                          {}};
    for (std::size_t i = 0; i < facts.passed.size(); ++i) facts.passed[i] = record_.ExerciseDone[i] != 0;
    ShowFacts(&facts);
}

}  // namespace views
