/*
 * Lets the user move words of one word file into and out of the learning list, with a search to
 * find them. The constructor reads the members once into a search table and two parallel arrays;
 * the results list is filled from the table, the learning list from the arrays. Adding and
 * removing go through the rules functions, which write to the store, after which the arrays are
 * read again for the words concerned and the learning list is rebuilt. Both lists share one
 * current word, which the details panel and the popup follow.
 */
#include "learning_list_manager.h"

#include "button.h"
#include "check_box.h"
#include "frame_box.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "kit_env.h"
#include "learning_list_rules.h"
#include "manage_host.h"
#include "message_box.h"
#include "my_edit.h"
#include "option_slots.h"
#include "options.h"
#include "popup_word_window.h"
#include "store.h"
#include "text_limits.h"
#include "saved_offset.h"
#include "word_list_view.h"
#include "words.h"
#include "store_host.h"

#include <QPointer>

namespace manage {
namespace {

QPointer<LearningListManager> current;

}  // namespace

// Initialisers run in the order the class declares the members, so position_ is set before listId_
// is looked up from it. A stored search mode other than SearchByMeaning falls back to
// SearchByWord.
LearningListManager::LearningListManager(Store &store, QWidget *owner, int position)
    : ManageWindow(owner, QStringLiteral("LearningListManagerMain_Window"), QStringLiteral("Learning List Manager"),
                   Width, Height),
      store_(store), position_(position), listId_(ListAtPosition(store_, position)),
      mode_(GetOption(store_, OptionSlot::LearningListSearchMode) == SearchByMeaning ? SearchByMeaning : SearchByWord)
{
    // One read of every member serves the search and the learning list.
    table_ = SearchTable::ForWordFile(store_, listId_, [this](const WordRecord &r) {
        // Both arrays grow together, so index k means the same member in each; RemoveWords
        // compares this numbering with the member field of the table's entries.
        members_.push_back(r.WordId);
        states_.push_back(r.LearningState);
    });
    AddInstructions(460, 336, 180, 99, 60, 69);
    AddHeading(23, 28, QStringLiteral("Word File Details:"));
    AddHeading(263, 28, QStringLiteral("Word Search:"));
    AddHeading(463, 28, QStringLiteral("Search Results:"));
    AddHeading(278, 91, QStringLiteral("Search by:"), 11);
    AddHeading(23, 136, QStringLiteral("Learning List Words:"));
    AddHeading(263, 320, QStringLiteral("Selected Word Details:"));
    AddHeading(463, 320, QStringLiteral("Help:"));

    details_ = new views::WordFileDetails(store_, this, 20, 44, 220, 79);
    details_->ShowWordFile(position_);
    learning_ = new WordListView(this, 20, 152, 220, 281, [this](kit::ListEvent event, int index, const QString &) {
        // remove_ is still null at this point. The lambda reads it through this when an event
        // arrives, by which time the button has been made; the edit field below relies on the same
        // for search_.
        ListEvent(learning_, remove_, 61, event, index);
    });
    learning_->SetCaption(QStringLiteral("Double click word for details"));
    new kit::FrameBox(this, 260, 44, 180, 193);
    field_ =
        new kit::MyEdit(this, 275, 59, 150, 23, 14, 0, [this](const int *length) { search_->Enable(*length > 0); });
    LimitEdit(field_, SearchLimit + 1);
    field_->SetInstructionTopic(62);
    field_->AttachInstructions(Instructions());
    field_->SetOnEnter([this] {
        // Enter obeys the button's state, so an empty field starts no search.
        if (search_->IsEnabled()) Search();
    });
    // The mode doubles as index into the two-element modes_, so its values must be 0 and 1; the
    // buttons then sit at y 109 and 127.
    for (const int mode : {SearchByWord, SearchByMeaning})
        modes_[mode] = new kit::RadioButton(
            this, nullptr, mode == SearchByWord ? QStringLiteral("Word") : QStringLiteral("Meaning"), 275,
            109 + 18 * mode, -1, mode == mode_, true, [this](int, int value) { SetSearchMode(value); }, mode);
    search_ = AddButton(275, 170, QStringLiteral(" Search "), QStringLiteral("Click to search Word File."), 63,
                        [this] { Search(); });
    search_->Enable(false);
    showAll_ =
        AddButton(275, 200, QStringLiteral("Show all words"),
                  QStringLiteral("Click to to how all member words of the Word File."), 64, [this] { ShowAllWords(); });
    add_ = AddButton(290, 252, QStringLiteral("<< Add Word "),
                     QStringLiteral("Click to add the selected word to the Learning List"), 65, [this] { AddWords(); });
    remove_ = AddButton(278, 282, QStringLiteral(" Remove Word >>"),
                        QStringLiteral("Click to remove the selected word from the Learning List"), 66,
                        [this] { RemoveWords(); });
    add_->Enable(false);
    remove_->Enable(false);
    wordDetails_ = new views::WordDetails(store_, this, 260, 336, 180, 99);
    results_ = new WordListView(this, 460, 44, 180, 263, [this](kit::ListEvent event, int index, const QString &) {
        ListEvent(results_, add_, 67, event, index);
    });
    results_->SetCaption(QStringLiteral("Double click word for details"));
    exit_ = AddButton(582, 446, QStringLiteral(" Exit "), QStringLiteral("Click to exit the Learning List Manager."),
                      68, [this] { Close(true); });
    FillLearningWords();
    SetTabChain({field_, search_, showAll_, add_, remove_, results_, learning_, exit_}, field_->Field());
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::LearningListManagerOffset));
    MoveToPlace();
    field_->SetFocus();
}

// Both lists read their rows as they are drawn: a large word file opens and searches at once.
void LearningListManager::FillLearningWords()
{
    std::vector<std::int32_t> words;
    // Rebuilt in step with the rows: learningMembers_[i] is the member behind row i until the next
    // fill.
    learningMembers_.clear();
    for (const ListedMember &m : LearningListMembers(members_, states_)) {
        learningMembers_.push_back(m.member);
        words.push_back(m.wordId);
    }
    learning_->FillLazily(std::move(words), [this](std::int32_t id) { return LearningListRow(ReadWord(store_, id)); });
}

// Brings states_ back in line with the store after a change. The inner loop runs on after a match,
// so a word that occurs twice among the members gets both entries updated.
void LearningListManager::RereadStates(const std::vector<std::int32_t> &words)
{
    for (const std::int32_t word : words) {
        const std::int32_t state = ReadLearningState(store_, word);
        for (std::size_t k = 0; k < members_.size(); ++k)
            if (members_[k] == word) states_[k] = state;
    }
}

// Row r stands for table_.Results()[r], an order RemoveWords depends on when it recolours rows.
// The add button goes off until a row of the new list is chosen.
void LearningListManager::FillResults()
{
    std::vector<std::int32_t> words;
    words.reserve(table_.Results().size());
    for (const int entry : table_.Results()) words.push_back(table_.Entry(entry).wordId);
    results_->FillLazily(std::move(words), [this](std::int32_t id) { return MemberRow(ReadWord(store_, id), false); });
    add_->Enable(false);
}

void LearningListManager::Search()
{
    search_->HoldDown(-1);
    // Lets the held button be painted before the search occupies this thread.
    kit::PumpMessages();
    // Kept in a named variable because utf16() points into its buffer, which must live until the
    // search returns.
    const QString text = field_->GetText();
    table_.SearchWords(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int>(text.size()), mode_);
    FillResults();
    kit::PumpMessages();
    search_->HoldDown(0);
}

void LearningListManager::ShowAllWords()
{
    table_.ShowAll();
    FillResults();
}

void LearningListManager::SetSearchMode(int mode)
{
    // Reducing the value to two cases keeps the index into modes_ in range. The results stay as
    // they are until the next search.
    mode_ = mode == SearchByMeaning ? SearchByMeaning : SearchByWord;
    for (const int m : {SearchByWord, SearchByMeaning}) modes_[m]->SetSelected(m == mode_);
}

void LearningListManager::ShowCurrent(std::int32_t word)
{
    currentWord_ = word;
    wordDetails_->ShowWord(word);
    PopupFollow(word);
}

// The value -1 stands for no current word. An open popup is left alone here, whereas ShowCurrent
// makes it follow.
void LearningListManager::ClearCurrent()
{
    currentWord_ = -1;
    wordDetails_->ShowWord(-1);
}

// Both lists: a selected row makes its word current and offers its button, which goes with the selection.
void LearningListManager::ListEvent(WordListView *list, kit::Button *button, int hoverTopic, kit::ListEvent event,
                                    int index)
{
    if (event == kit::ListEvent::Chosen) {
        ShowCurrent(list->WordAt(index));
        // Affects the button of this list; the other list's button keeps its state.
        button->Enable(true);
    } else if (event == kit::ListEvent::ClickBeside) {
        button->Enable(false);
        ClearCurrent();
    } else if (event == kit::ListEvent::DoubleClick) {
        // Takes the current word, not the index, so it relies on a Chosen event having come first.
        ShowPopupWord(store_, this, currentWord_);
    } else if (event == kit::ListEvent::MouseMove) {
        Instructions()->ShowTopic(hoverTopic);
    }
}

// rows and words run in parallel, so an index returned by the rules finds its results row. With
// rows 2, 5 and 9 selected and the word of row 5 already listed, added is {0, 2} and rows 2 and 9
// are recoloured.
void LearningListManager::AddWords()
{
    const std::vector<int> rows = results_->SelectedRows();
    std::vector<std::int32_t> words;
    for (const int row : rows) words.push_back(results_->WordAt(row));
    const AddWordsUi ui {
        [this](const char *text) { kit::MyMessageBox(this, QString::fromLatin1(text), kit::kMessageOk); },
        [this](const char *question) {
            return kit::MyMessageBox(this, QString::fromLatin1(question), kit::kMessageYesNoDontShow,
                                     OptionSlot::CompletedWordQuestionNoShow);
        }};
    const std::vector<std::size_t> added = AddWordsToLearningList(store_, words, ui);
    if (added.empty()) return;
    RereadStates(words);
    FillLearningWords();
    for (const std::size_t k : added) results_->SetColour(rows[k], ColourInWindow);
    details_->ShowWordFile(position_);
}

// Takes the selected learning-list words out in the store, then recolours them in the results,
// rereads their states and rebuilds the list, in that order.
void LearningListManager::RemoveWords()
{
    const std::vector<int> rows = learning_->SelectedRows();
    if (rows.empty()) return;
    std::vector<std::int32_t> words;
    for (const int row : rows) words.push_back(learning_->WordAt(row));
    RemoveWordsFromLearningList(store_, words);
    // The members taken out wait now; where the results list them, they show it.
    const std::vector<int> &shown = table_.Results();
    // Has to run before FillLearningWords, which rebuilds learningMembers_ and would give these
    // row numbers another meaning.
    for (const int row : rows) {
        const int member = learningMembers_[static_cast<std::size_t>(row)];
        // Matches by member, not by row: if the removed row stands for member 7 and the results
        // show members 3, 7 and 9, results row 1 is recoloured.
        for (std::size_t r = 0; r < shown.size(); ++r)
            if (table_.Entry(shown[r]).member == member) results_->SetColour(static_cast<int>(r), ColourWaiting);
    }
    RereadStates(words);
    FillLearningWords();
    remove_->Enable(false);
    details_->ShowWordFile(position_);
}

void LearningListManager::Close(bool returnToMain)
{
    if (closed_) return;
    // Set before anything else, so a second call, for instance from a close request, neither
    // stores the mode twice nor disposes twice.
    closed_ = true;
    ClosePopupWord();
    StoreReport(store_, SetOption(store_, OptionSlot::LearningListSearchMode, mode_));
    Dispose();
    if (returnToMain) SetMainEnabled(true);
    // Runs whether or not the main window is given back, since the word file's counts may have
    // changed here.
    RefreshMain();
}

LearningListManager *OpenLearningListManager(Store &store, int position)
{
    // Closing the earlier manager first also stores its search mode, which the new one reads in
    // its constructor.
    if (current) current->Close(false);
    SetMainEnabled(false);
    return ShowInFront(current, new LearningListManager(store, Host().mainWindow, position));
}

LearningListManager *CurrentLearningListManager()
{
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
