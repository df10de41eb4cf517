#pragma once
// The member word manager ("WordManagerMain_Window"): adds words to one word file, edits and
// deletes them and clears their exercise flags.
#include "manage_window.h"
#include "option_slots.h"
#include "store.h"

#include <cstdint>

namespace kit {
class Button;
enum class ListEvent;
}  // namespace kit
namespace views {
class WordFileDetails;
class WordDetails;
}  // namespace views

namespace manage {

class WordListView;

class MemberWordManager : public ManageWindow {
public:
    static constexpr int Width = 520;
    static constexpr int Height = 503;

    MemberWordManager(Store &store, QWidget *owner, int position);

    void Close(bool returnToMain);
    void AddWords();
    void EditWord();
    void DeleteWords();
    void ResetScores();

    std::int32_t ListId() const { return listId_; }
    std::int32_t CurrentWord() const { return currentWord_; }
    WordListView *Words() const { return words_; }
    views::WordFileDetails *Details() const { return details_; }
    views::WordDetails *WordDetails() const { return wordDetails_; }
    kit::Button *AddWordButton() const { return add_; }
    kit::Button *EditButton() const { return edit_; }
    kit::Button *DeleteButton() const { return delete_; }
    kit::Button *ResetButton() const { return reset_; }
    kit::Button *ExitButton() const { return exit_; }

protected:
    void CloseRequested() override { Close(true); }

private:
    Store &store_;
    void ListEvent(kit::ListEvent event, int index);
    void EnableWordButtons(bool on);
    void ShowCurrent(std::int32_t word);
    void Changed();

    int position_;
    std::int32_t listId_;
    std::int32_t readSecondColumn_;
    std::int32_t readFilter_;
    std::int32_t currentWord_ = -1;
    bool closed_ = false;
    views::WordFileDetails *details_ = nullptr;
    WordListView *words_ = nullptr;
    views::WordDetails *wordDetails_ = nullptr;
    kit::Button *add_ = nullptr;
    kit::Button *edit_ = nullptr;
    kit::Button *delete_ = nullptr;
    kit::Button *reset_ = nullptr;
    kit::Button *exit_ = nullptr;
};

// Opens the manager for the word file at this registry position; the main window stays greyed.
MemberWordManager *OpenMemberWordManager(Store &store, int position);
MemberWordManager *CurrentMemberWordManager();

inline constexpr const char *DeleteWordQuestion = "Are you sure you want to go ahead and permanently delete this word?";
inline constexpr const char *DeleteWordsQuestion =
    "Are you sure you want to go ahead and permanently delete these words?";

// Asks the question, naming the words (Yes/No with "do not show again" in OptionSlot::DeleteWordNoAsk), and on yes
// deletes the words of the selected rows from the store, the last first, removing their rows. False when nothing was
// selected or the learner said no.
bool AskAndDeleteSelectedWords(Store &store, QWidget *owner, WordListView *words, const char *question);

}  // namespace manage
