#pragma once
// The all installed words manager ("WordEditor"): every word of the store, whatever word file
// holds it, with orphans in red; words are added as orphans, edited, deleted, and put into or taken
// out of any word file.
#include "manage_window.h"
#include "store.h"

#include <cstdint>

namespace kit {
class Button;
enum class ListEvent;
class CheckBox;
}  // namespace kit
namespace views {
class WordDetails;
}  // namespace views

namespace manage {

class AllWordsListView;
class MembershipListView;

class AllWordsManager : public ManageWindow {
public:
    static constexpr int Width = 512;
    static constexpr int Height = 595;

    AllWordsManager(Store &store, QWidget *owner);

    void Close();
    void ShowOrphans(bool on);
    void AddToList();
    void RemoveFromList();
    void DeleteWords();
    void AddNewWord();
    void EditWord();

    std::int32_t CurrentWord() const { return currentWord_; }
    AllWordsListView *Words() const { return words_; }
    MembershipListView *MembershipList() const { return membership_; }
    views::WordDetails *WordDetails() const { return wordDetails_; }
    kit::CheckBox *OrphansBox() const { return orphans_; }
    kit::Button *DeleteButton() const { return delete_; }
    kit::Button *AddNewButton() const { return addNew_; }
    kit::Button *EditButton() const { return edit_; }
    kit::Button *RemoveButton() const { return remove_; }
    kit::Button *AddToListButton() const { return addTo_; }
    kit::Button *CloseButton() const { return close_; }

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;

private:
    Store &store_;
    void WordEvent(kit::ListEvent event, int index);
    void MembershipEvent(kit::ListEvent event, int index);
    void ShowWord(std::int32_t word);
    void RebuildMembership();
    void ChooseFile(int row);
    // The words of the selected rows, in row order.
    std::vector<std::int32_t> SelectedWords() const;
    // The selected rows read again after their words changed, and recoloured.
    void RereadSelected();

    std::int32_t currentWord_ = -1;
    std::int32_t chosenFile_ = -1;
    bool closed_ = false;
    AllWordsListView *words_ = nullptr;
    MembershipListView *membership_ = nullptr;
    views::WordDetails *wordDetails_ = nullptr;
    kit::CheckBox *orphans_ = nullptr;
    kit::Button *delete_ = nullptr;
    kit::Button *addNew_ = nullptr;
    kit::Button *close_ = nullptr;
    kit::Button *edit_ = nullptr;
    kit::Button *remove_ = nullptr;
    kit::Button *addTo_ = nullptr;
};

// Opens the manager; the main window stays greyed (the launcher greyed it) until it closes.
AllWordsManager *OpenAllWordsManager(Store &store);
AllWordsManager *CurrentAllWordsManager();

}  // namespace manage
