/*
 * Builds the manager window for one word file and carries out its commands. The constructor
 * creates the controls, then fills the list; choosing a word there updates the details and the
 * popup, and changing the filter fills the list again. Reset works inside the open window, while
 * the commands that lead elsewhere, deletion included, first close it and then run on captured
 * values. Close saves the options once and either enables the main window or leaves it greyed for
 * what follows.
 */
#include "word_file_manager.h"

#include "button.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "export_word_file.h"
#include "frame_box.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "kit_env.h"
#include "manage_host.h"
#include "member_word_manager.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "popup_word_window.h"
#include "progress_steps.h"
#include "saved_offset.h"
#include "store.h"
#include "word_files.h"
#include "word_list_view.h"
#include "words.h"
#include "store_host.h"

#include <QPainter>
#include <QPointer>

namespace manage {
namespace {

// A QPointer turns null by itself when its window is deleted, so no dangling manager is kept here.
QPointer<WordFileManager> current;

}  // namespace

// position_ and listId_ name the same word file: details, member management, the learning list and
// deletion go by position; the word list, reset and export go by id. The id is looked up once,
// here. A saved filter equal to LearningListWords selects index 1; any other value gives 0, all
// words.
WordFileManager::WordFileManager(Store &store, QWidget *owner, int position)
    : ManageWindow(owner, QStringLiteral("WordFileManagerMain_Window"), QStringLiteral("Word File Manager"), Width,
                   Height),
      store_(store), position_(position), listId_(ListAtPosition(store_, position)),
      filter_(GetOption(store_, OptionSlot::WordFileFilter) == LearningListWords ? 1 : 0),
      secondColumnAlt_(GetOption(store_, OptionSlot::WordFileSecondColumn))
{
    AddInstructions(20, 348, 230, 113, 43, 42);
    AddHeading(23, 24, QStringLiteral("Word File Details:"));
    AddHeading(273, 24, QStringLiteral("Word File Words:"));
    AddHeading(273, 352, QStringLiteral("Selected Word Details:"));
    AddHeading(23, 332, QStringLiteral("Help:"));
    AddHeading(286, 326, QStringLiteral("Show"), 12, 0);

    details_ = new views::WordFileDetails(store_, this, 20, 40, 230, 79);
    details_->ShowWordFile(position_);
    words_ = new WordListView(this, 270, 40, 230, 279,
                              [this](kit::ListEvent event, int index, const QString &) { ListEvent(event, index); });
    words_->SetCaption(QStringLiteral("Double click word for details"));
    wordDetails_ = new views::WordDetails(store_, this, 270, 368, 230, 91);
    filterBox_ = new kit::DropDownBox(
        this, 325, 324, 140, 17, [this](int index, int) { SetFilter(index); }, filter_, 0);
    filterBox_->AddItem(QStringLiteral("all words in Word File"));
    filterBox_->AddItem(QStringLiteral("Learning List words"));
    filterBox_->SetInstructionTopic(39);
    filterBox_->AttachInstructions(Instructions());
    new kit::FrameBox(this, 20, 134, 230, 189, QStringLiteral("Word File Management"));

    // The inner function captures the store and a copy of the position, not this, because it runs
    // after the window has been closed and disposed of.
    members_ = AddButton(34, 162, QStringLiteral("Manage Word File's Words"),
                         QStringLiteral("Click to manage the words in this Word File"), 31,
                         [this] { HandOver([&store = store_, p = position_] { OpenMemberWordManager(store, p); }); });
    learningList_ = AddButton(34, 192, QStringLiteral("Manage Learning List"),
                              QStringLiteral("Click to manage this Word File's Learning List"), 32,
                              [this] { HandOver([p = position_] { Host().learningListManager(p); }); });
    // Disabled when the host has set no learning list manager, since the click handler calls it
    // without a check.
    learningList_->Enable(static_cast<bool>(Host().learningListManager));
    reset_ = AddButton(34, 222, QStringLiteral("Reset Scores & Learning List"),
                       QStringLiteral("Click to manage this Word File's Learning List"), 44, [this] { Reset(); });
    export_ = AddButton(34, 258, QStringLiteral("Export this Word File"),
                        QStringLiteral("Click to Export this Word File to an XFL file"), 34, [this] {
                            HandOver([&store = store_, id = listId_] { ExportWordFile(store, Host().mainWindow, id); });
                        });
    delete_ =
        AddButton(34, 288, QStringLiteral("Delete this Word File"),
                  QStringLiteral("Click to Delete/Uninstall this Word File"), 35, [this] {
                      HandOver([&store = store_, p = position_] {
                          ProgressSteps steps(store, Host().mainWindow);
                          bool deleted = false;
                          WriteResult deletion;
                          steps.Run([&] { deletion = DeleteList(store, p, true, steps.DeleteReports(), deleted); });
                          StoreReport(store, deletion);
                          // HandOver left the main window greyed and no management window follows
                          // a deletion, so it is enabled here, once the result is reported.
                          SetMainEnabled(true);
                      });
                  });
    exit_ = AddButton(440, 470, QStringLiteral(" Exit "), QStringLiteral("Click to exit the Word File Manager."), 42,
                      [this] { Close(true); });
    Fill();
    SetTabChain({members_, learningList_, reset_, export_, delete_, words_, exit_}, members_);
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::WordFileManagerOffset));
    MoveToPlace();
}

// The row function keeps its own copies of the filter and column choice, so rows drawn later match
// the ids the list was filled with.
void WordFileManager::Fill()
{
    // Rows are read as they are drawn: a large word file opens at once.
    words_->FillLazily(WordFileWords(store_, listId_, filter_),
                       [&store = store_, filter = filter_, example = secondColumnAlt_ != 0](std::int32_t id) {
                           return WordFileRow(ReadWord(store, id), filter, example);
                       });
}

void WordFileManager::SetFilter(int filter)
{
    filter_ = filter;
    // The word chosen before may not be in the newly filtered list, so the choice and its details
    // are dropped.
    currentWord_ = -1;
    wordDetails_->ShowWord(-1);
    Fill();
}

void WordFileManager::ListEvent(kit::ListEvent event, int index)
{
    if (event == kit::ListEvent::Chosen) {
        currentWord_ = words_->WordAt(index);
        wordDetails_->ShowWord(currentWord_);
        PopupFollow(currentWord_);
    } else if (event == kit::ListEvent::ClickBeside) {
        wordDetails_->ShowWord(-1);
    } else if (event == kit::ListEvent::DoubleClick) {
        ShowPopupWord(store_, this, currentWord_);
    } else if (event == kit::ListEvent::MouseMove) {
        Instructions()->ShowTopic(38);
    }
}

void WordFileManager::Reset()
{
    if (kit::MyMessageBox(this, QString::fromLatin1(ResetQuestion), kit::kMessageYesNo).button != MessageButton::Yes)
        return;
    setEnabled(false);
    kit::PumpMessages();
    ProgressSteps progress(store_, this);
    WriteResult reset;
    progress.Run([&] {
        const int members = static_cast<int>(ReadListMembers(store_, listId_).size());
        // An empty word file begins no progress display, though the reset call still runs.
        if (members > 0) progress.Begin(QString::fromLatin1(ResettingTitle), members);
        reset = ResetWordFile(store_, listId_, [&progress](int done) { progress.Advance(done); });
    });
    StoreReport(store_, reset);
    Fill();
    progress.End();
    details_->ShowWordFile(position_);
    RefreshMain();
    // Pending events are handled while the window is still disabled, so clicks queued during the
    // reset do not press its buttons.
    kit::PumpMessages();
    setEnabled(true);
}

// Closing with false keeps the main window greyed until next has run and decided what becomes of
// it.
void WordFileManager::HandOver(const std::function<void()> &next)
{
    Close(false);
    next();
}

void WordFileManager::Close(bool returnToMain)
{
    // The first call settles what happens to the main window; later ones, even with another
    // returnToMain, do nothing.
    if (closed_) return;
    closed_ = true;
    SetOption(store_, OptionSlot::WordFileSecondColumn, secondColumnAlt_);
    SetOption(store_, OptionSlot::WordFileFilter, filter_);
    ClosePopupWord();
    Dispose();
    if (returnToMain) SetMainEnabled(true);
}

void WordFileManager::PaintContent(QPainter &p)
{
    kit::DrawSmallIcon(p, 273, 328, 0);
}

WordFileManager *OpenWordFileManager(Store &store, int position)
{
    // An open manager saves its options here, before the new one reads them in its constructor.
    if (current) current->Close(false);
    SetMainEnabled(false);
    return ShowInFront(current, new WordFileManager(store, Host().mainWindow, position));
}

WordFileManager *CurrentWordFileManager()
{
    // A manager that is hidden but not yet deleted counts as none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
