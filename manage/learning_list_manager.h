#pragma once
// The Learning List Manager ("LearningListManagerMain_Window"): puts chosen words of one word file
// into its learning list and takes words out, by hand, with a search over the word file's words.
#include "manage_window.h"
#include "search_words.h"

#include <cstdint>
#include <vector>

struct Store;

namespace kit {
class Button;
enum class ListEvent;
class MyEdit;
class RadioButton;
}  // namespace kit
namespace views {
class WordFileDetails;
class WordDetails;
}  // namespace views

namespace manage {

class WordListView;

class LearningListManager : public ManageWindow {
public:
    static constexpr int Width = 662;
    static constexpr int Height = 479;
    static constexpr int SearchLimit = 100;

    LearningListManager(Store &store, QWidget *owner, int position);

    // Closes the window; the main window is given back with returnToMain.
    void Close(bool returnToMain);
    void Search();
    void ShowAllWords();
    void SetSearchMode(int mode);
    void AddWords();
    void RemoveWords();

    std::int32_t ListId() const { return listId_; }
    int Mode() const { return mode_; }
    std::int32_t CurrentWord() const { return currentWord_; }
    const SearchTable &Table() const { return table_; }
    WordListView *LearningWords() const { return learning_; }
    WordListView *Results() const { return results_; }
    kit::MyEdit *SearchField() const { return field_; }
    kit::RadioButton *ModeButton(int mode) const { return modes_[mode == SearchByMeaning ? 1 : 0]; }
    kit::Button *SearchButton() const { return search_; }
    kit::Button *ShowAllButton() const { return showAll_; }
    kit::Button *AddWordButton() const { return add_; }
    kit::Button *RemoveButton() const { return remove_; }
    kit::Button *ExitButton() const { return exit_; }
    views::WordFileDetails *Details() const { return details_; }
    views::WordDetails *WordDetails() const { return wordDetails_; }

protected:
    void CloseRequested() override { Close(true); }

private:
    Store &store_;
    void FillLearningWords();
    // Reads again the learning states of the members that are these words.
    void RereadStates(const std::vector<std::int32_t> &words);
    void FillResults();
    void ListEvent(WordListView *list, kit::Button *button, int hoverTopic, kit::ListEvent event, int index);
    void ShowCurrent(std::int32_t word);
    void ClearCurrent();

    int position_;
    std::int32_t listId_;
    int mode_;
    SearchTable table_;
    // Every member's word and learning state, read with the search table and kept up to date here.
    std::vector<std::int32_t> members_, states_;
    // The member each learning-list row stands for.
    std::vector<int> learningMembers_;
    std::int32_t currentWord_ = -1;
    bool closed_ = false;
    views::WordFileDetails *details_ = nullptr;
    WordListView *learning_ = nullptr;
    kit::MyEdit *field_ = nullptr;
    kit::RadioButton *modes_[2] = {};
    kit::Button *search_ = nullptr;
    kit::Button *showAll_ = nullptr;
    kit::Button *add_ = nullptr;
    kit::Button *remove_ = nullptr;
    views::WordDetails *wordDetails_ = nullptr;
    WordListView *results_ = nullptr;
    kit::Button *exit_ = nullptr;
};

// Greys the main window and opens the manager for the word file at this registry position.
LearningListManager *OpenLearningListManager(Store &store, int position);
LearningListManager *CurrentLearningListManager();

}  // namespace manage
