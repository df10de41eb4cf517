/*
 * Runs the window that lists every stored word beside its details and the word files that hold it.
 * List events set currentWord_ and chosenFile_, and these two decide what is shown and which
 * buttons are on. The button actions change the store first, then reread the selected rows,
 * rebuild the membership list and refresh the main window. One manager is open at a time, and the
 * main window is disabled until it closes.
 */
#include "all_words_manager.h"

#include "add_word_window.h"
#include "all_words_list_view.h"
#include "button.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "manage_host.h"
#include "member_word_manager.h"
#include "option_slots.h"
#include "options.h"
#include "palette.h"
#include "popup_word_window.h"
#include "saved_offset.h"
#include "store.h"
#include "words.h"
#include "store_host.h"

#include <QPainter>
#include <QPointer>
#include <QTreeWidget>

namespace manage {
namespace {

// A QPointer turns null when the window is destroyed, so the checks on it below never meet a
// dangling pointer.
QPointer<AllWordsManager> current;

}  // namespace

AllWordsManager::AllWordsManager(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("WordEditor"), QStringLiteral("All Installed Words Manager"), Width, Height),
      store_(store)
{
    AddInstructions(290, 442, 200, 89, 90, 98);
    AddHeading(23, 30, QStringLiteral("All Installed Words:"));
    AddHeading(293, 30, QStringLiteral("Word Details:"));
    AddHeading(293, 190, QStringLiteral("Word File Membership:"));
    AddHeading(293, 426, QStringLiteral("Help:"));

    words_ =
        new AllWordsListView(store_, this, 20, 46, 250, 485,
                             [this](kit::ListEvent event, int index, const QString &) { WordEvent(event, index); });
    words_->SetCaption(QStringLiteral("Double click word for details"));
    // Read once and given to both the list and the check box, so they start out agreeing; Close
    // writes the list's setting back.
    const bool showOrphans = GetOption(store_, OptionSlot::AllWordsShowOrphans) != 0;
    words_->ShowOrphans(showOrphans);
    orphans_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Show Orphan Words (in red)."), 20, 536, -1, 0, showOrphans,
        [this](int, bool on) { ShowOrphans(on); }, 0);
    orphans_->SetInstructionTopic(91);
    orphans_->AttachInstructions(Instructions());
    delete_ = AddButton(20, 560, QStringLiteral("Delete Word"),
                        QStringLiteral("Click to permanently delete the selected Word"), 92, [this] { DeleteWords(); });
    addNew_ = AddButton(140, 560, QStringLiteral("Add New Word"), QStringLiteral("Click to add a new word"), 93,
                        [this] { AddNewWord(); });
    close_ = AddButton(433, 560, QStringLiteral("Close"), QStringLiteral("Click to Exit Word Editor"), 97,
                       [this] { Close(); });
    wordDetails_ = new views::WordDetails(store_, this, 290, 46, 200, 99);
    wordDetails_->SetLinkedHover([this](int topic) { Instructions()->ShowTopic(topic); }, 100);
    edit_ = AddButton(290, 156, QStringLiteral("Edit Word"), QStringLiteral("Click to edit the selected Word."), 53,
                      [this] { EditWord(); });
    new kit::FrameBox(this, 290, 206, 200, 211);
    membership_ =
        new MembershipListView(this, 307, 248, 168, 81, [this](kit::ListEvent event, int index, const QString &) {
            MembershipEvent(event, index);
        });
    remove_ = AddButton(307, 340, QStringLiteral("Remove from List"),
                        QStringLiteral("Click to remove selected Word from selected List."), 95,
                        [this] { RemoveFromList(); });
    addTo_ = AddButton(307, 370, QStringLiteral("Add to List"),
                       QStringLiteral("Click to add selected Word to selected List."), 96, [this] { AddToList(); });
    // Comes after all the controls are built, since the chain takes their pointers as they are
    // now.
    SetTabChain({words_, orphans_, edit_, membership_, remove_, addTo_, delete_, addNew_, close_}, addNew_);
    // These four need a chosen word or file. ShowWord and ChooseFile switch them on later.
    for (kit::Button *b : {delete_, edit_, remove_, addTo_}) b->Enable(false);

    // Only the rows drawn are read: opening costs the same for 50 words or 55,000.
    words_->FillLazily(WordIds(store_));
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::AllWordsManagerOffset));
    MoveToPlace();
}

void AllWordsManager::PaintContent(QPainter &p)
{
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.setPen(kit::Grey(180));
    kit::DrawTextAt(p, 307, 216, QStringLiteral("The selected Word is a"));
    kit::DrawTextAt(p, 307, 230, QStringLiteral("member of the blue Files:"));
}

void AllWordsManager::ShowOrphans(bool on)
{
    words_->ShowOrphans(on);
}

// Everything that depends on the current word changes here together. A word of -1 clears the
// selection: the delete and edit buttons go off, the membership list empties and the popup is left
// alone.
void AllWordsManager::ShowWord(std::int32_t word)
{
    currentWord_ = word;
    wordDetails_->ShowWord(word);
    for (kit::Button *b : {delete_, edit_}) b->Enable(word > 0);
    RebuildMembership();
    if (word > 0) PopupFollow(word);
}

void AllWordsManager::WordEvent(kit::ListEvent event, int index)
{
    if (event == kit::ListEvent::Chosen) {
        ShowWord(words_->WordAt(index));
    } else if (event == kit::ListEvent::ClickBeside) {
        ShowWord(-1);
    } else if (event == kit::ListEvent::DoubleClick) {
        // Uses currentWord_ rather than the clicked index, so the popup shows the same word as the
        // details.
        if (currentWord_ > 0) ShowPopupWord(store_, this, currentWord_);
    } else if (event == kit::ListEvent::MouseMove) {
        Instructions()->ShowTopic(99);
    }
}

void AllWordsManager::RebuildMembership()
{
    membership_->Fill(currentWord_ > 0 ? MembershipOf(store_, currentWord_) : std::vector<Membership> {});
    // The word file chosen before stays chosen, and the buttons follow what it holds now.
    int row = -1;
    // At returns null past the last row, which ends the loop. If the file chosen before is not
    // listed, row stays -1 and ChooseFile below forgets it.
    for (int k = 0; membership_->At(k); ++k)
        if (membership_->At(k)->listId == chosenFile_) row = k;
    if (row >= 0) membership_->SetSelected(row);
    ChooseFile(row);
}

// At most one of the two buttons is on: a file that holds the current word allows removing, one
// that does not allows adding, and with no file (row -1) both are off. The test looks at the
// current word only, though the buttons act on all the selected words.
void AllWordsManager::ChooseFile(int row)
{
    const Membership *file = membership_->At(row);
    chosenFile_ = file ? file->listId : -1;
    addTo_->Enable(file && !file->holds);
    remove_->Enable(file && file->holds);
}

void AllWordsManager::MembershipEvent(kit::ListEvent event, int index)
{
    if (event == kit::ListEvent::Chosen)
        ChooseFile(index);
    else if (event == kit::ListEvent::ClickBeside)
        ChooseFile(-1);
    else if (event == kit::ListEvent::MouseMove)
        Instructions()->ShowTopic(94);
}

std::vector<std::int32_t> AllWordsManager::SelectedWords() const
{
    std::vector<std::int32_t> words;
    for (const int row : words_->SelectedRows()) words.push_back(words_->WordAt(row));
    return words;
}

void AllWordsManager::RereadSelected()
{
    for (const int row : words_->SelectedRows()) words_->Reread(row);
}

void AllWordsManager::AddToList()
{
    if (chosenFile_ < 0) return;
    // The store is changed before the rows are reread, because the reread picks up the new list
    // counts that decide the orphan colour. The membership rebuild then switches the buttons to
    // match.
    AddWordsToFile(store_, chosenFile_, SelectedWords());
    RereadSelected();
    RebuildMembership();
    RefreshMain();
}

void AllWordsManager::RemoveFromList()
{
    if (chosenFile_ < 0) return;
    RemoveWordsFromFile(store_, chosenFile_, SelectedWords());
    RereadSelected();
    RebuildMembership();
    // Has to follow RebuildMembership, which sets this button from the membership it finds; here
    // it goes off whatever that was.
    remove_->Enable(false);
    RefreshMain();
}

void AllWordsManager::DeleteWords()
{
    // When this returns false the selection, details and membership stay as they were.
    if (!AskAndDeleteSelectedWords(store_, this, words_, DeleteStoreWordQuestion)) return;
    ShowWord(-1);
    RefreshMain();
}

void AllWordsManager::AddNewWord()
{
    // The list id of -1 means no word file. The saved record already holds what the row needs, so
    // it is appended without reading the store again.
    OpenAddWord(store_, this, -1, [this](const WordRecord &record, bool) { words_->Append(StoreRowOf(record)); });
}

void AllWordsManager::EditWord()
{
    if (currentWord_ <= 0) return;
    // The row is looked up by word id when the save happens, since rows may have been added or
    // removed while the editor was open and an index taken now could be out of date.
    OpenEditWord(store_, this, ReadWord(store_, currentWord_), -1, [this](const WordRecord &record, bool) {
        words_->Reread(words_->IndexOfWord(record.WordId));
        wordDetails_->ShowWord(record.WordId);
        PopupFollow(record.WordId);
    });
}

void AllWordsManager::Close()
{
    // A second call does nothing, so the option is saved and the main window enabled once per
    // manager.
    if (closed_) return;
    closed_ = true;
    StoreReport(store_, SetOption(store_, OptionSlot::AllWordsShowOrphans, words_->OrphansShown() ? 1 : 0));
    ClosePopupWord();
    // The editor's save callback points at this manager, so the editor is closed before the
    // manager is disposed of.
    if (AddWordWindow *editor = CurrentWordEditor()) editor->Close();
    Dispose();
    SetMainEnabled(true);
}

AllWordsManager *OpenAllWordsManager(Store &store)
{
    // The old manager must close before the main window is disabled, because its Close enables the
    // main window again. In the other order the new manager would open over an enabled main
    // window.
    if (current) current->Close();
    SetMainEnabled(false);
    return ShowInFront(current, new AllWordsManager(store, Host().mainWindow));
}

AllWordsManager *CurrentAllWordsManager()
{
    // A manager that still exists but is hidden counts as none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
