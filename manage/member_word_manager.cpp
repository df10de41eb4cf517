/*
 * Lists the member words of one word file and lets the user add, edit, delete or reset them. A
 * chosen row sets the current word, which the details panel and popup follow and which enables the
 * buttons needing a selection. Adding and editing happen in a separate editor that calls back with
 * the record, while deleting and resetting work on the selected rows directly. Changes that affect
 * the counts end in Changed, which refreshes the details here and the main window.
 */
#include "member_word_manager.h"

#include "add_word_window.h"
#include "button.h"
#include "frame_box.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "manage_host.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "popup_word_window.h"
#include "saved_offset.h"
#include "store.h"
#include "word_files.h"
#include "word_list_view.h"
#include "words.h"
#include "store_host.h"

#include <QPointer>

namespace manage {
namespace {

QPointer<MemberWordManager> current;

// The slots it reads at opening and the ones it stores those values in at closing.

}  // namespace

// The two options are read once, at opening; the rows use the second-column value for as long as
// the window lives, and Close writes both to their copy slots.
MemberWordManager::MemberWordManager(Store &store, QWidget *owner, int position)
    : ManageWindow(owner, QStringLiteral("WordManagerMain_Window"), QStringLiteral("Word File Member Word Manager"),
                   Width, Height),
      store_(store), position_(position), listId_(ListAtPosition(store_, position)),
      readSecondColumn_(GetOption(store_, OptionSlot::WordFileSecondColumn)),
      readFilter_(GetOption(store_, OptionSlot::WordFileFilter))
{
    AddInstructions(270, 346, 230, 113, 50, 58);
    Instructions()->ShowTopic(15);
    AddHeading(23, 24, QStringLiteral("Word File Details:"));
    AddHeading(23, 130, QStringLiteral("Word File Words:"));
    AddHeading(273, 204, QStringLiteral("Selected Word Details:"));
    AddHeading(273, 330, QStringLiteral("Help:"));

    details_ = new views::WordFileDetails(store_, this, 20, 40, 230, 79);
    details_->ShowWordFile(position_);
    words_ = new WordListView(this, 20, 146, 230, 315,
                              [this](kit::ListEvent event, int index, const QString &) { ListEvent(event, index); });
    new kit::FrameBox(this, 270, 34, 230, 155, QStringLiteral("Word File Word Management"));
    add_ = AddButton(284, 60, QStringLiteral("Add Word"), QStringLiteral("Click to add a new Word to the Word File."),
                     52, [this] { AddWords(); });
    edit_ = AddButton(284, 90, QStringLiteral("Edit Word"), QStringLiteral("Click to edit the selected Word."), 53,
                      [this] { EditWord(); });
    delete_ =
        AddButton(284, 120, QStringLiteral("Delete Word"),
                  QStringLiteral("Click to remove selected Word from the Word File"), 54, [this] { DeleteWords(); });
    reset_ = AddButton(284, 150, QStringLiteral("Reset Word Scores"),
                       QStringLiteral("Click to reset to zero the exercise scores of the selected Word."), 55,
                       [this] { ResetScores(); });
    wordDetails_ = new views::WordDetails(store_, this, 270, 220, 230, 99);
    exit_ = AddButton(440, 470, QStringLiteral(" Exit "), QStringLiteral("Click to exit the Word File Manager."), 57,
                      [this] { Close(true); });
    // Rows are read as they are drawn: a large word file opens at once.
    words_->FillLazily(ReadListMembers(store_, listId_),
                       [&store = store_, example = readSecondColumn_ != 0](std::int32_t id) {
                           // Uses a captured store and flag instead of this, so drawing a row does
                           // not touch the window's members.
                           return MemberRow(ReadWord(store, id), example);
                       });
    EnableWordButtons(false);
    SetTabChain({words_, add_, edit_, delete_, reset_, exit_}, add_);
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::MemberManagerOffset));
    MoveToPlace();
}

// Groups the buttons that need a selected word; Add Word is left out because it works without one.
void MemberWordManager::EnableWordButtons(bool on)
{
    for (kit::Button *b : {edit_, delete_, reset_}) b->Enable(on);
}

void MemberWordManager::ShowCurrent(std::int32_t word)
{
    currentWord_ = word;
    wordDetails_->ShowWord(word);
    PopupFollow(word);
}

void MemberWordManager::ListEvent(kit::ListEvent event, int index)
{
    if (event == kit::ListEvent::Chosen) {
        ShowCurrent(words_->WordAt(index));
        EnableWordButtons(true);
    } else if (event == kit::ListEvent::ClickBeside) {
        // EditWord tests for this value, so an edit without a current word does nothing.
        currentWord_ = -1;
        wordDetails_->ShowWord(-1);
        EnableWordButtons(false);
    } else if (event == kit::ListEvent::DoubleClick) {
        ShowPopupWord(store_, this, currentWord_);
    } else if (event == kit::ListEvent::MouseMove) {
        Instructions()->ShowTopic(51);
    }
}

// The word file's counts changed: its details here and in the main window follow.
void MemberWordManager::Changed()
{
    details_->ShowWordFile(position_);
    RefreshMain();
}

// The editor's callback appends one row instead of refilling the list, so the rows already there
// are not read again.
void MemberWordManager::AddWords()
{
    OpenAddWord(store_, this, listId_, [this](const WordRecord &record, bool) {
        // A new row is drawn in the first row colour until the list is filled again.
        words_->Append(RowOf(record, readSecondColumn_ != 0, ColourCompleted));
        Changed();
    });
}

void MemberWordManager::EditWord()
{
    if (currentWord_ <= 0) return;
    // Noted before the editor opens, so choosing another row meanwhile does not send the edited
    // text to that row.
    const int row = words_->Selected();
    OpenEditWord(store_, this, ReadWord(store_, currentWord_), listId_, [this, row](const WordRecord &record, bool) {
        words_->Update(row, MemberRow(record, readSecondColumn_ != 0));
        wordDetails_->ShowWord(record.WordId);
        PopupFollow(record.WordId);
    });
}

void MemberWordManager::DeleteWords()
{
    const char *question = words_->SelectedRows().size() > 1 ? DeleteWordsQuestion : DeleteWordQuestion;
    // False covers an empty selection, a refusal and a failed delete; the current word and the
    // buttons then stay as they were.
    if (!AskAndDeleteSelectedWords(store_, this, words_, question)) return;
    currentWord_ = -1;
    wordDetails_->ShowWord(-1);
    Changed();
    EnableWordButtons(false);
}

// Resets the selected words one by one and stops at the first failure. Words done before it keep
// their new scores and colours, which is why Changed runs in either case.
void MemberWordManager::ResetScores()
{
    for (const int row : words_->SelectedRows()) {
        const std::int32_t word = words_->WordAt(row);
        if (!StoreReport(store_, ResetWordFlags(store_, word))) break;
        wordDetails_->ShowWord(word);
        // The colour comes from the record read back after the reset, not from the state the row
        // was drawn with.
        words_->SetColour(row, MemberColour(ReadWord(store_, word)));
    }
    Changed();
}

// Closes the windows that depend on this one before disposing of it, and acts once however often
// it is called.
void MemberWordManager::Close(bool returnToMain)
{
    if (closed_) return;
    closed_ = true;
    (void)SetOption(store_, OptionSlot::MemberManagerSecondColumnCopy, readSecondColumn_);
    StoreReport(store_, SetOption(store_, OptionSlot::MemberManagerFilterCopy, readFilter_));
    ClosePopupWord();
    // The editor's callbacks hold this window, so it has to go before the window does.
    if (AddWordWindow *editor = CurrentWordEditor()) editor->Close();
    Dispose();
    if (returnToMain) SetMainEnabled(true);
}

// Quotes at most five words for the question: seven selected rows give five names and " and 2
// more". The subtraction is reached when there are more than five rows, so the unsigned result
// cannot wrap.
static QString NameRows(const WordListView *words, const std::vector<int> &rows)
{
    constexpr std::size_t shown = 5;
    QStringList names;
    for (std::size_t k = 0; k < rows.size() && k < shown; ++k) names << u'"' + words->TextAt(rows[k]) + u'"';
    QString text = names.join(QStringLiteral(", "));
    if (rows.size() > shown) text += QStringLiteral(" and %1 more").arg(rows.size() - shown);
    return text;
}

// Returns true when the words are deleted in the store and their rows are gone from the list. The
// caller refreshes its own details and counts.
bool AskAndDeleteSelectedWords(Store &store, QWidget *owner, WordListView *words, const char *question)
{
    const std::vector<int> rows = words->SelectedRows();
    // Leaves before the question, so the user is not asked about nothing.
    if (rows.empty()) return false;
    // The learner sees which words go before agreeing.
    const QString text = QString::fromLatin1(question) + QStringLiteral("\n\n") + NameRows(words, rows);
    if (!kit::MyMessageBox(owner, text, kit::kMessageYesNoDontShow, OptionSlot::DeleteWordNoAsk).Agreed()) return false;
    std::vector<std::int32_t> ids;
    for (const int row : rows) {
        const std::int32_t word = words->WordAt(row);
        // A popup showing one of these words is closed before the delete, so it does not go on
        // showing a word that is gone.
        if (auto *popup = CurrentPopupWord(); popup && popup->Word() == word) ClosePopupWord();
        ids.push_back(word);
    }
    // One delete for all of them; when it fails the rows stay, as the words do until the next start finishes it.
    if (!StoreReport(store, DeleteWords(store, ids))) return false;
    // Works from the last row back, because removing row 2 first would turn row 5 into row 4. This
    // relies on the selected rows being in ascending order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) words->Remove(*row);
    return true;
}

MemberWordManager *OpenMemberWordManager(Store &store, int position)
{
    // Closes the earlier manager, and any editor with it, without enabling the main window in
    // between.
    if (current) current->Close(false);
    SetMainEnabled(false);
    return ShowInFront(current, new MemberWordManager(store, Host().mainWindow, position));
}

MemberWordManager *CurrentMemberWordManager()
{
    // A manager that is hidden but not yet deleted is reported as none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
