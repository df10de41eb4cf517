/*
 * Builds and runs the main window: the word file list, the details of the selected file, the
 * management buttons and the exercise panel. selected_ holds a row, which ListIds turns into an
 * identifier, so both depend on the same order. A new selection is followed by SetWorkButtons and
 * ShowSelectedDetails. While another window has the program, SetMainEnabled(false) greys this one;
 * SetMainEnabled(true) refills the list and settles the selection again. Further windows are
 * opened through Entries(), where an empty slot means that the action is not available.
 */
#include "main_window.h"

#include "about_window.h"
#include "button.h"
#include "draw_helpers.h"
#include "exercise_panel.h"
#include "fade.h"
#include "fonts.h"
#include "frame_box.h"
#include "help_window.h"
#include "import_command.h"
#include "info_details.h"
#include "instructions_panel.h"
#include "kit_env.h"
#include "kit_setup.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "palette.h"
#include "popup_windows.h"
#include "selection_rules.h"
#include "splash.h"
#include "store.h"
#include "window_entries.h"
#include "word_file_list.h"
#include "word_files.h"
#include "store_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMimeData>
#include <QIcon>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Set by the constructor and cleared by the destructor, so users of the pointer must allow for
// null before and after the window's life.
MainWindow *instance = nullptr;

constexpr int MainTopic = 1;

const char *const DemoFiles[] = {"word_files/7_days_of_week_(DEMO).xfl", "word_files/10_numbers_(DEMO).xfl"};

}  // namespace

WindowEntries &Entries()
{
    static WindowEntries entries;
    return entries;
}

MainWindow *TheMainWindow()
{
    return instance;
}

void SetMainEnabled(bool on)
{
    if (instance) instance->SetMainEnabled(on);
}

void RefillWordFileList()
{
    if (instance) instance->RefillWordFileList();
}

void RefreshWordFiles()
{
    if (instance) instance->RefreshWordFiles();
}

MainWindow::MainWindow(Store &store, const QString &startFolder)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), store_(store), startFolder_(startFolder)
{
    instance = this;
    setObjectName(QStringLiteral("Vokabo"));
    setWindowTitle(QStringLiteral("Vokabo"));
    setFixedSize(Width, Height);
    setAcceptDrops(true);
    // paintEvent fills the whole rectangle, so Qt need not clear it first; painting less there
    // would leave old pixels behind.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    kit::SetMainWindow(this);
    kit::SetMessageBoxOptions([this](int slot) { return GetOption(store_, slot); },
                              [this](int slot, int value) { StoreReport(store_, SetOption(store_, slot, value)); });

    kit::InitialiseKit(startFolder_);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/artpak/icon.png")));
    BuildControls();
    RefillWordFileList();
}

MainWindow::~MainWindow()
{
    // Compared first, so that destroying one window does not clear the pointer to another.
    if (instance == this) instance = nullptr;
    kit::SetMainWindow(nullptr);
}

void MainWindow::BuildControls()
{
    caption_ = std::make_unique<kit::CaptionBar>(this, Width, QStringLiteral("Vokabo"), true);
    caption_->SetOnClose([this] { CloseProgram(); });
    instructions_ = new kit::InstructionsPanel(this, 300, 348, 260, 109);
    caption_->AttachInstructions(instructions_);

    // The callbacks read members such as exit_, which are set further down, so they must not run
    // while the controls are being built.
    list_ = new WordFileList(store_, this, instructions_,
                             {[this](int row) { ClickRow(row); },
                              [this](int row) {
                                  selected_ = row;
                                  ManageSelected();
                              },
                              [this] {
                                  selected_ = list_->FirstSelectedRow();
                                  SetWorkButtons(true);
                                  ShowSelectedDetails();
                              },
                              [this] { exit_->SetFocus(); }});

    details_ = new views::WordFileDetails(store_, this, 20, 240, 260, 79);
    frame_ = new kit::FrameBox(this, 20, 348, 260, 109);
    const auto button = [this](int x, int y, const char *caption, const char *tooltip, int topic,
                               std::function<void()> action) {
        auto *b = new kit::Button(this, x, y, QString::fromLatin1(caption), 12, {}, std::move(action),
                                  QString::fromLatin1(tooltip), topic);
        b->AttachInstructions(instructions_);
        return b;
    };
    manage_ = button(34, 362, "Manage Selected Word File", "Click to start the Word File & Learning List Manager", 4,
                     [this] { ManageSelected(); });
    tools_ = button(34, 392, "General Management Tools", "Click to display general management tools", 6, [] {
        if (Entries().generalManagementTools) Entries().generalManagementTools();
    });
    import_ = button(34, 422, "Import & Install Word Files", "Click to import/install a Word File", 5,
                     [this] { OpenImport(); });
    help_ = button(20, 468, "Help", "Click to display Frequently Asked Questions (FAQ)", -1, [this] { OpenHelp(); });
    about_ = button(300, 468, "About", "Click for details about Brixel's Vokabo.", 20, [this] { OpenAbout(); });
    exit_ = button(508, 468, "Exit", "Click to exit Brixel's Vokabo", 17, [this] { CloseProgram(); });
    manage_->Enable(false);
    // Decided once, here: entries registered after the window is built do not enable these two
    // buttons.
    tools_->Enable(static_cast<bool>(Entries().generalManagementTools));
    import_->Enable(static_cast<bool>(Entries().importWordFiles) || static_cast<bool>(Entries().downloadAndImport));

    panel_ = std::make_unique<ExercisePanel>(store_, this, instructions_, Exercises(), Sequence(),
                                             [this] { return SelectedListId(); });
    instructions_->ShowTopic(MainTopic);
}

// Gives -1 for no selection and also for a row past the end, which a saved selection can be. With
// 3 word files, rows 0 to 2 give an identifier, while -1 and 3 give -1. The sign is tested before
// the cast, since -1 would become a huge index.
std::int32_t MainWindow::SelectedListId() const
{
    const auto &ids = ListIds(store_);
    return selected_ >= 0 && static_cast<std::size_t>(selected_) < ids.size() ? ids[static_cast<std::size_t>(selected_)]
                                                                              : -1;
}

// An identifier that is not in the list changes nothing. The refill comes before MarkSelected, so
// the row exists in the shown list even when the word file has just been added.
void MainWindow::SelectWordFile(std::int32_t listId)
{
    const auto &ids = ListIds(store_);
    const auto at = std::find(ids.begin(), ids.end(), listId);
    if (at == ids.end()) return;
    RefillWordFileList();
    selected_ = static_cast<int>(at - ids.begin());
    list_->MarkSelected(selected_);
    // While greyed the work buttons wait for the main window's enable, which keeps this selection.
    if (enabled_) SetWorkButtons(true);
    ShowSelectedDetails();
}

// The very first start fades in quickly: with step 64 the opacity passes 0, 64, 128 and 192 before
// it settles at 254, and hideAfter has no effect on a fade-in. Later starts use the splash, which
// is handed the demo offer as a callback.
void MainWindow::Start()
{
    if (GetOption(store_, OptionSlot::StartedBefore) == 0) {
        StoreReport(store_, SetOption(store_, OptionSlot::StartedBefore, 1));
        FadeWindow(store_, this, true, 64, true);
        activateWindow();
        OfferDemoWordFiles();
    } else {
        StartSplash(store_, this, [this] { OfferDemoWordFiles(); });
    }
    kit::PumpMessages();
}

// Only an empty list turns the saved row into -1. With 3 word files a saved 5 stays 5, but
// SelectedListId gives -1 for it, so the work buttons stay off.
void MainWindow::RestoreSelection(int saved)
{
    selected_ = saved;
    if (list_->RowCount() == 0) selected_ = -1;
    list_->SetFocusRow(0);
    if (selected_ >= 0) list_->MarkSelected(selected_);
    ShowSelectedDetails();
    // A selection beyond the last word file is kept (and saved again) but starts nothing.
    SetWorkButtons(SelectedListId() != -1);
}

void MainWindow::ClickRow(int row)
{
    selected_ = row;
    SetWorkButtons(selected_ >= 0);
    ShowSelectedDetails();
}

void MainWindow::ShowSelectedDetails()
{
    details_->ShowWordFile(SelectedListId() != -1 ? selected_ : -1);
}

// Managing needs a registered manager as well as a selection; the panel decides for itself which
// exercises stay disabled.
void MainWindow::SetWorkButtons(bool on)
{
    manage_->Enable(on && static_cast<bool>(Entries().wordFileManager));
    panel_->EnableExercisePanel(on);
}

void MainWindow::RefillWordFileList()
{
    list_->Refill();
}

// Marks the row again after the refill, but only if the list still has it; selected_ itself is
// left unchanged.
void MainWindow::RefreshWordFiles()
{
    RefillWordFileList();
    if (selected_ >= 0 && selected_ < list_->RowCount()) list_->MarkSelected(selected_);
    ShowSelectedDetails();
}

// Works in two parts. The look changes only when the state differs, so a repeated call does not
// repaint; the list, selection and work buttons are brought up to date on every call, since the
// word files may have changed meanwhile.
void MainWindow::SetMainEnabled(bool on)
{
    if (enabled_ != on) {
        enabled_ = on;
        caption_->SetActive(on);
        details_->SetState(on ? 1 : 0, true);
        instructions_->SetActive(on ? 1 : 0);
        frame_->SetActive(on);
        for (kit::Button *b : {manage_, tools_, import_, about_, help_, exit_}) b->SetAvailable(on);
        list_->SetBusy(!on);
        panel_->SetExercisePanelAvailable(on);
        update();
    }
    RefillWordFileList();
    if (on) {
        list_->setFocus(Qt::OtherFocusReason);
        // The row count is read after the refill, so the selection is judged against the list as
        // it is now.
        const SelectionOutcome outcome = SelectionAfterEnable(selected_, list_->RowCount());
        selected_ = outcome.selected;
        if (outcome.markRow) list_->MarkSelected(selected_);
        SetWorkButtons(outcome.workButtons);
        ShowSelectedDetails();
    } else {
        SetWorkButtons(false);
    }
    kit::PumpMessages();
}

void MainWindow::ManageSelected()
{
    // Both are asked because a kept selection can be a valid number and still lie past the last
    // word file.
    if (selected_ < 0 || SelectedListId() == -1) {
        kit::MyMessageBox(this, QStringLiteral("No list has been selected to edit/manage."), kit::kMessageOk);
        return;
    }
    if (!Entries().wordFileManager) return;
    SetWorkButtons(false);
    Entries().wordFileManager(selected_);
    // The mark goes and Manage stays off, but selected_ keeps its value, so exercises can still be
    // started on that word file.
    list_->MarkSelected(-1);
    manage_->Enable(false);
    panel_->EnableExercisePanel(selected_ != -1);
}

void MainWindow::OpenImport()
{
    auto &entries = Entries();
    // The download dialogue is used while its option is 0 and it is registered; otherwise the
    // plain import runs. Only the plain import has the main window disabled here.
    if (GetOption(store_, OptionSlot::DownloadDialogueUsed) != 0 || !entries.downloadAndImport) {
        if (!entries.importWordFiles) return;
        SetMainEnabled(false);
        SetWorkButtons(false);
        entries.importWordFiles();
    } else {
        entries.downloadAndImport();
    }
}

namespace {

// The local files of a drag, or nothing when it carries anything else.
QStringList DroppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl &url : data->urls()) {
        // One address that is not a local file empties the whole result: two files and a web link
        // are refused together, not imported in part.
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the drop only if the drag was accepted, so unsuitable data is turned away here
    // already.
    if (Entries().importFiles && !DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// Dropped word files go through the options window like those of the Import command.
void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty() || !Entries().importFiles) return;
    event->acceptProposedAction();
    // After the drop has ended: the options window waits for the learner.
    QTimer::singleShot(0, this, [files] { Entries().importFiles(files); });
}

void MainWindow::OpenAbout()
{
    // The callback handed to the About window is what enables the main window again. The leading
    // :: there is needed because this member has the same name as the free function.
    SetMainEnabled(false);
    SetWorkButtons(false);
    ::OpenAbout(this, [this] { SetMainEnabled(true); });
}

void MainWindow::OpenHelp()
{
    OpenHelpWindow(this, startFolder_ + QStringLiteral("help/index.html"));
}

void MainWindow::OfferDemoWordFiles()
{
    const auto &install = Entries().installDemoWordFile;
    // Offered only when it can be carried out.
    if (!ListIds(store_).empty() || !install) return;
    SetMainEnabled(false);
    kit::PumpMessages();
    const MessageAnswer answer = kit::MyMessageBox(
        this,
        QStringLiteral("No German wordfiles are currently loaded.\nWould you like to install the DEMO wordfiles?"),
        kit::kMessageYesNo, OptionSlot::NeverSet);
    if (answer.button != MessageButton::No)
        for (const char *file : DemoFiles) install(startFolder_ + QString::fromLatin1(file));
    // Comes after the installing, so the refill inside it lists the new word files.
    SetMainEnabled(true);
    kit::PumpMessages();
}

void MainWindow::CloseProgram()
{
    if (closing_) return;
    // Set before the fade, which pumps messages: a second click on Exit could otherwise start
    // another close in the middle of it. closeEvent reads it too and then lets the event through.
    closing_ = true;
    // The program ends either way: a position that cannot be saved is not worth a message now.
    (void)SetOption(store_, OptionSlot::MainLeft, x());
    (void)SetOption(store_, OptionSlot::MainTop, y());
    (void)SetOption(store_, OptionSlot::SelectedWordFile, selected_);
    // Step 16 lowers the opacity from 255 to 15 in 16 steps, then the window is hidden.
    FadeWindow(store_, this, false, 16, true);
    kit::PumpMessages();
    QApplication::exit(0);
}

void MainWindow::BringToFront()
{
    kit::BringProgramToFront();
}

// The order matters: the background covers everything, and the caption bar and frame are drawn
// last, on top. Colours follow enabled_, which is why SetMainEnabled calls update().
void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    kit::DrawLinedBackground(p, 0, 20, Width, Height, enabled_);
    const struct {
        int x, y;
        const char *text;
    } headings[] = {{23, 30, "Installed Word Files:"},
                    {23, 220, "Selected Word File Details:"},
                    {25, 328, "Word File Management:"},
                    {303, 30, "Memoras, Review & Exercises:"},
                    {303, 328, "Help:"}};
    for (const auto &h : headings) kit::DrawStyledText(p, h.x, h.y, QString::fromLatin1(h.text), 14, 2, enabled_);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(enabled_ ? kit::Grey(192) : kit::colour::Greyed, 1));
    p.setBrush(Qt::white);
    // The half-pixel corner lets the one-pixel pen fill exactly one row of pixels; at 20 the
    // antialiased line would be spread over two.
    p.drawRoundedRect(QRectF(20.5, 50.5, 260, 161), 10, 10);
    p.setRenderHint(QPainter::Antialiasing, false);

    p.setFont(kit::KitFont(kit::kTahoma, 13, true));
    p.setPen(enabled_ ? kit::Grey(128) : kit::colour::Greyed);
    kit::DrawTextAt(p, 34, 54, QStringLiteral("List Name:"));
    kit::DrawTextAt(p, 150, 54, QStringLiteral("Number of Words:"));
    caption_->Paint(p);
    kit::DrawWindowFrame(p, Width, Height, false);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // The caption bar's boxes have shown their own topics.
    if (instructions_ && enabled_ && !caption_->OverBox(event->position().toPoint()))
        instructions_->ShowTopic(MainTopic);
}

void MainWindow::focusInEvent(QFocusEvent *)
{
    list_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing from the desktop (taskbar, window manager) saves and fades like "Exit".
    if (closing_) return;
    // Refused whatever follows: the program ends through QApplication::exit in CloseProgram, and
    // until then the window must stay.
    event->ignore();
    // An import is finished first (its worker would be cut off, the word file lost); the program
    // then ends unless the import left a window open.
    if (exchange::ImportRunning()) {
        BringToFront();
        // While the import runs, close() comes back to this event, which sets the next timer. Once
        // it is over, the program ends only if the main window is enabled.
        QTimer::singleShot(250, this, [this] {
            if (exchange::ImportRunning())
                close();
            else if (enabled_)
                CloseProgram();
        });
        return;
    }
    // Another window has the program: it comes to the front instead, its work kept.
    if (!enabled_ && kit::AnyPopupOpen()) return BringToFront();
    // Reached when the main window is enabled, or when it is greyed but no popup is open to return
    // to.
    CloseProgram();
}
