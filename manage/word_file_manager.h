#pragma once
// The Word File Manager ("WordFileManagerMain_Window"): one word file's details and words, and the
// way to its members, its learning list, its reset, its export and its deletion.
#include "manage_window.h"

#include <cstdint>

struct Store;

namespace kit {
class Button;
enum class ListEvent;
class DropDownBox;
class FrameBox;
}  // namespace kit
namespace views {
class WordFileDetails;
class WordDetails;
}  // namespace views

namespace manage {

class WordListView;

class WordFileManager : public ManageWindow {
public:
    static constexpr int Width = 520;
    static constexpr int Height = 503;

    WordFileManager(Store &store, QWidget *owner, int position);

    // Closes the window; with returnToMain the main window is given back, otherwise another
    // management window takes over the greyed main window.
    void Close(bool returnToMain);
    void SetFilter(int filter);
    void Reset();

    int Position() const { return position_; }
    std::int32_t ListId() const { return listId_; }
    std::int32_t CurrentWord() const { return currentWord_; }
    int Filter() const { return filter_; }
    WordListView *Words() const { return words_; }
    views::WordFileDetails *Details() const { return details_; }
    views::WordDetails *WordDetails() const { return wordDetails_; }
    kit::DropDownBox *FilterBox() const { return filterBox_; }
    kit::Button *MembersButton() const { return members_; }
    kit::Button *LearningListButton() const { return learningList_; }
    kit::Button *ResetButton() const { return reset_; }
    kit::Button *ExportButton() const { return export_; }
    kit::Button *DeleteButton() const { return delete_; }
    kit::Button *ExitButton() const { return exit_; }

protected:
    void CloseRequested() override { Close(true); }
    void PaintContent(QPainter &p) override;

private:
    Store &store_;
    void Fill();
    void ListEvent(kit::ListEvent event, int index);
    void HandOver(const std::function<void()> &next);

    int position_;
    std::int32_t listId_;
    int filter_;
    int secondColumnAlt_;
    std::int32_t currentWord_ = -1;
    bool closed_ = false;
    views::WordFileDetails *details_ = nullptr;
    WordListView *words_ = nullptr;
    views::WordDetails *wordDetails_ = nullptr;
    kit::DropDownBox *filterBox_ = nullptr;
    kit::Button *members_ = nullptr;
    kit::Button *learningList_ = nullptr;
    kit::Button *reset_ = nullptr;
    kit::Button *export_ = nullptr;
    kit::Button *delete_ = nullptr;
    kit::Button *exit_ = nullptr;
};

// Greys the main window and opens the manager for the word file at this registry position.
WordFileManager *OpenWordFileManager(Store &store, int position);
WordFileManager *CurrentWordFileManager();

inline constexpr const char *ResetQuestion =
    "Are you sure you would to reset scores\nand reset the learning list for this wordfile?";
inline constexpr const char *ResettingTitle = "Resetting WordFile:";

}  // namespace manage
