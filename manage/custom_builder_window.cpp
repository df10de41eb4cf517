/*
 * Shows the form for a custom word file and starts its build. The controls write the user's
 * choices into settings_, and the Select, Toggle and Enable methods bring the controls back in
 * line with it. Build hands settings_ to BuildCustomWordFile on a worker and sends its messages
 * back to the GUI thread. One window is open at a time, tracked by current; the main window is
 * disabled while it is open and enabled again by Close.
 */
#include "custom_builder_window.h"

#include "button.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "manage_host.h"
#include "message_box.h"
#include "my_edit.h"
#include "option_slots.h"
#include "options.h"
#include "palette.h"
#include "progress_steps.h"
#include "number_stepper.h"
#include "scroll_box.h"
#include "store.h"
#include "text_displays.h"
#include "text_limits.h"
#include "saved_offset.h"
#include "word_files.h"
#include "store_host.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace manage {
namespace {

// QPointer turns null by itself when the window is deleted, so it never dangles.
QPointer<CustomBuilderWindow> current;

constexpr int NameLimit = 101;  // at most 100 characters
constexpr int OtherLimit = 101;

}  // namespace

CustomBuilderWindow::CustomBuilderWindow(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("CustomList"), QStringLiteral("Create a Custom Word File"), Width, Height),
      store_(store)
{
    // Both settings must be filled before the Build...Controls calls: the size stepper is built
    // from desiredSize, and ShowFileTicks indexes sourceTicked by row, so it needs one entry per
    // word file.
    settings_.desiredSize = GetOption(store_, OptionSlot::CustomDesiredSize);
    settings_.sourceTicked.assign(ListIds(store_).size(), false);
    AddHeading(24, 26, QStringLiteral("New Custom Word File Name:"));
    name_ = new kit::MyEdit(this, 24, 42, 260, 25, 15, 0, {});
    LimitEdit(name_, NameLimit);
    BuildSourceControls();
    BuildTypeControls();
    BuildCardControls();
    BuildScoreControls();
    BuildMiscControls();
    create_ = AddButton(20, 588, QStringLiteral("Create Custom Word File"),
                        QStringLiteral("Click to go ahead an create the Custom Word File"), -1, [this] { Build(); });
    close_ = AddButton(365, 588, QStringLiteral("Close"), QStringLiteral("Click to Cancel Custom Word File creation."),
                       -1, [this] { Close(); });
    // The chain names controls from several of the builders above, so it has to come after all of
    // them.
    SetTabChain({name_, soundOnly_, noDuplicates_, create_, close_}, name_->Field());
    name_->SetOnEnter([this] { Build(); });
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::CustomBuilderOffset));
    MoveToPlace();
}

void CustomBuilderWindow::BuildSourceControls()
{
    new kit::FrameBox(this, 20, 74, 190, 189, QStringLiteral("Include Words from:"));
    const struct {
        int mode, y;
        const char *caption;
    } sources[] = {{SourceAllFiles, 95, "Include words from all Files."},
                   {SourceOrphans, 115, "Include only Orphan Words."},
                   {SourceTickedFiles, 135, "Include words from Files selected below:"}};
    // Each button is stored under its mode and not its place on screen: the orphans button is
    // second from the top but sits in slot 2. SelectSource relies on this.
    for (const auto &s : sources)
        sources_[static_cast<std::size_t>(s.mode)] = new kit::RadioButton(
            this, nullptr, QString::fromLatin1(s.caption), 30, s.y, 170, s.mode == settings_.sourceMode, true,
            [this](int, int mode) { SelectSource(mode); }, s.mode);

    files_ = new QListWidget(this);
    files_->setGeometry(50, 173, 133, 69);
    files_->setFont(kit::KitFont(kit::kShellDlg, 12));
    files_->setSelectionMode(QAbstractItemView::NoSelection);
    files_->setFocusPolicy(Qt::NoFocus);
    files_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    files_->setTextElideMode(Qt::ElideRight);
    // Rows are added in registry order, so a row's number is also its index in sourceTicked and
    // the position CustomCandidates tests.
    for (const std::int32_t listId : ListIds(store_)) {
        ListHeader h;
        ReadListHeader(store_, listId, h);
        // Giving the list as parent appends the row and makes the list its owner.
        auto *row = new QListWidgetItem(FromU16(h.Name()), files_);
        // The tick is drawn by the list from the row's state: no picture per row.
        row->setFlags(Qt::ItemIsEnabled);
    }
    // The rows lack the user-checkable flag, so Qt does not flip the tick itself; a click goes
    // through ToggleFile, which changes settings_ first.
    QObject::connect(files_, &QListWidget::itemClicked, files_,
                     [this](QListWidgetItem *item) { ToggleFile(files_->row(item)); });
    ShowFileTicks();
}

void CustomBuilderWindow::BuildTypeControls()
{
    new kit::FrameBox(this, 228, 74, 190, 189, QStringLiteral("Include Word Types:"));
    typeModes_[0] = new kit::RadioButton(
        this, nullptr, QStringLiteral("Include all Word Types."), 238, 97, 170, true, true,
        [this](int, int mode) { SelectTypeMode(mode); }, 0);
    typeModes_[1] = new kit::RadioButton(
        this, nullptr, QStringLiteral("Include Words Types selected below:"), 238, 117, 170, false, true,
        [this](int, int mode) { SelectTypeMode(mode); }, 1);
    const char *names[] = {"Verbs", "Nouns", "Adjectives", "Other:"};
    // The order of names must match typeTicked and the WordType values 0 to 3, because t serves as
    // the index of both. The boxes stand 18 apart, at y 152, 170, 188 and 206.
    for (int t = 0; t < 4; ++t)
        types_[static_cast<std::size_t>(t)] = new kit::CheckBox(
            this, nullptr, QString::fromLatin1(names[t]), 258, 152 + 18 * t, -1, 0, false,
            [this](int type, bool on) {
                // Ticking or unticking "Other:" also decides whether its text field can be used,
                // so the controls are brought up to date on each change.
                settings_.typeTicked[static_cast<std::size_t>(type)] = on;
                EnableTypes();
            },
            t);
    other_ = new kit::MyEdit(this, 258, 226, 125, 20, 11, 0,
                             [this](const int *) { settings_.otherText = ToU16(other_->GetText()); });
    LimitEdit(other_, OtherLimit);
    // Has to wait until other_ exists, since EnableTypes dereferences it along with the four
    // boxes.
    EnableTypes();
}

void CustomBuilderWindow::BuildCardControls()
{
    new kit::FrameBox(this, 20, 274, 403, 65, QStringLiteral("Memoras"));
    cardText_ = new kit::MultiTextControl(
        this, 34, 294, 388, 44,
        {{QPoint(20, 0), QStringLiteral("Include only words that have been 'Memoraed'")},
         {QPoint(334, 0), QStringLiteral("than")},
         {QPoint(52, 16), QStringLiteral("times.")}},
        // The sentence is the check box's caption.
        [this](int event, int) { card_->Simulate(event); }, 0);
    // A child of cardText_, so its position counts from the corner of the sentence: 0, 1 here is
    // 34, 295 in the window. The sentence must therefore be made first, and its click handler
    // finds card_ through the member once it is set.
    card_ = new kit::CheckBox(
        cardText_, nullptr, {}, 0, 1, -1, 0, false, [this](int, bool on) { settings_.cardFilter = on; }, 0);
    cardMore_ = ChoiceBox(cardText_, 284, 0, 45, settings_.cardMore, "more", "less");
    cardTimes_ = new kit::NumberStepper(cardText_, 18, 16, 30, 17, settings_.cardTimes, 0, 100);
}

void CustomBuilderWindow::BuildScoreControls()
{
    new kit::FrameBox(this, 20, 350, 403, 121, QStringLiteral("Exercise Scores"));
    scoreText_ = new kit::MultiTextControl(
        this, 34, 370, 368, 40,
        {{QPoint(20, 0), QStringLiteral("Include only words that have been correct less than")},
         {QPoint(18, 16), QStringLiteral("of the time in")},
         {QPoint(135, 16), QStringLiteral("of the exercises selected below:")}},
        [this](int event, int) { score_->Simulate(event); }, 0);
    score_ = new kit::CheckBox(
        scoreText_, nullptr, {}, 0, 1, -1, 0, false,
        [this](int, bool on) {
            settings_.scoreFilter = on;
            EnableExercises();
        },
        0);
    // The formatter puts a percent sign after the number, so 45 reads "45%". At the starting limit
    // of 0 no percentage is below it, so no ticked exercise counts as below.
    scoreLimit_ = new kit::NumberStepper(scoreText_, 302, 0, 45, 17, settings_.scoreLimit, 0, 100, 1,
                                         [](int v) { return QStringLiteral("%1%").arg(v); });
    scoreAny_ = ChoiceBox(scoreText_, 93, 16, 38, settings_.scoreAny, "any", "all");
    const struct {
        int x, y;
        const char *caption;
    } boxes[] = {{50, 410, "Multichoice (German)"},
                 {50, 428, "Multichoice (English)"},
                 {50, 446, "Multichoice (Listening)"},
                 {210, 410, "Connecting Words"},
                 {210, 428, "Spelling/Typing Exercise"}};
    // The order of boxes must match scoreTicked, where exercise k is scored from slot k + 1 of the
    // record. The boxes start ticked, as scoreTicked does.
    for (int k = 0; k < ScoredExercises; ++k)
        exercises_[static_cast<std::size_t>(k)] = new kit::CheckBox(
            this, nullptr, QString::fromLatin1(boxes[k].caption), boxes[k].x, boxes[k].y, -1, 0, true,
            [this](int exercise, bool on) { settings_.scoreTicked[static_cast<std::size_t>(exercise)] = on; }, k);
    EnableExercises();
}

void CustomBuilderWindow::BuildMiscControls()
{
    new kit::FrameBox(this, 20, 480, 403, 65, QStringLiteral("Miscellaneous"));
    soundOnly_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Include only words with sound recordings."), 34, 500, -1, 0, false,
        [this](int, bool on) { settings_.soundOnly = on; }, 0);
    // The starting tick repeats the default of noDuplicates by hand; change one and the other must
    // follow, or the box shows the wrong state until it is clicked.
    noDuplicates_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Exclude duplicate words."), 34, 518, -1, 0, true,
        [this](int, bool on) { settings_.noDuplicates = on; }, 0);
    AddHeading(37, 555, QStringLiteral("Desired Learning List Size:"), 12, 5);
    AddHeading(232, 555, QStringLiteral("words"), 12, 5);
    size_ = new kit::NumberStepper(this, 188, 553, 38, 17, settings_.desiredSize, 0, INT32_MAX);
}

kit::ScrollBox *CustomBuilderWindow::ChoiceBox(QWidget *parent, int x, int y, int w, bool &value, const char *on,
                                               const char *off)
{
    // The callback is built before the box it has to refresh, so it shares this cell, which is
    // filled once the box exists. Until then it holds null, hence the test before Refresh.
    auto self = std::make_shared<kit::ScrollBox *>(nullptr);
    // value is captured by reference, so the caller must pass a field that stays in place, such as
    // settings_.cardMore, and not a local. The two words are kept as bare pointers; the callers
    // pass literals.
    auto *box = new kit::ScrollBox(
        parent, x, y, w, 17,
        [self, &value, on, off](int, kit::ScrollEvent event, QString *text) {
            if (event == kit::ScrollEvent::Text) {
                // The box holds no text of its own choice: it asks for it here, and value decides
                // between the two words.
                if (text) *text = QString::fromLatin1(value ? on : off);
            } else {
                // Every event other than Text flips the value, so both arrows do the same; the
                // refresh then makes the new word show.
                value = !value;
                if (*self) (*self)->Refresh();
            }
        },
        0);
    *self = box;
    return box;
}

void CustomBuilderWindow::SelectSource(int mode)
{
    settings_.sourceMode = mode;
    // The buttons do not clear one another here; each is set by comparing its slot with the mode.
    for (int m = 0; m < 3; ++m) sources_[static_cast<std::size_t>(m)]->SetSelected(m == mode);
    // The ticks in settings_ outlast a change of source: the list is just disabled, and they count
    // again when ticked files are chosen.
    ShowFileTicks();
}

void CustomBuilderWindow::SelectTypeMode(int mode)
{
    settings_.typeMode = mode;
    for (int m = 0; m < 2; ++m) typeModes_[static_cast<std::size_t>(m)]->SetSelected(m == mode);
    EnableTypes();
}

void CustomBuilderWindow::ToggleFile(int position)
{
    // Clicks are ignored unless ticked files are the source, and a position of -1 or past the last
    // word file is dropped before it is used as an index.
    if (settings_.sourceMode != SourceTickedFiles || position < 0 ||
        static_cast<std::size_t>(position) >= settings_.sourceTicked.size())
        return;
    settings_.sourceTicked[static_cast<std::size_t>(position)] =
        !settings_.sourceTicked[static_cast<std::size_t>(position)];
    ShowFileTicks();
}

void CustomBuilderWindow::ShowFileTicks()
{
    const bool usable = settings_.sourceMode == SourceTickedFiles;
    files_->setEnabled(usable);
    // The rows are redrawn from sourceTicked, which holds the real state; nothing reads the ticks
    // back from the list.
    for (int k = 0; k < files_->count(); ++k)
        files_->item(k)->setCheckState(settings_.sourceTicked[static_cast<std::size_t>(k)] ? Qt::Checked
                                                                                           : Qt::Unchecked);
}

void CustomBuilderWindow::EnableTypes()
{
    const bool usable = settings_.typeMode == 1;
    for (kit::CheckBox *box : types_) box->Enable(usable);
    // The text field needs both the ticked-types mode and the "Other:" tick, as PassesType
    // compares the text for type 3 alone.
    other_->Enable(usable && settings_.typeTicked[3]);
}

void CustomBuilderWindow::EnableExercises()
{
    for (kit::CheckBox *box : exercises_) box->Enable(settings_.scoreFilter);
}

void CustomBuilderWindow::Build()
{
    // The words are read and the word file written on a worker: the windows stay drawn meanwhile.
    ProgressSteps steps(store_, this);
    CustomBuildUi ui;
    // These callbacks are called from the worker, while Qt widgets may be used on the GUI thread
    // only, so every message box goes through OnGui.
    ui.tell = [&](const std::string &text) {
        steps.OnGui([&] { kit::MyMessageBox(this, QString::fromStdString(text), kit::kMessageOk); });
    };
    ui.ask = [&](const std::string &text, int slot) {
        MessageAnswer answer;
        // answer is a local filled by reference and returned right after, so OnGui must not return
        // before the box is answered.
        steps.OnGui([&] { answer = kit::MyMessageBox(this, QString::fromStdString(text), kit::kMessageYesNo, slot); });
        return answer;
    };
    // A count of 0 opens the progress display and later counts move it; BuildCustomWordFile
    // reports 0 before it examines any word.
    ui.progress = [&](int done, int total) {
        if (done == 0)
            steps.Begin(QString::fromLatin1(CustomBuildingTitle), total);
        else
            steps.Advance(done);
    };
    // The field is read here, on the GUI thread, before the worker starts.
    const std::u16string name = ToU16(name_->GetText());
    CustomBuildResult result;
    // name, ui and result are locals used by reference in the worker, so Run must not return
    // before the build is done; result is read just below.
    steps.Run([&] { result = BuildCustomWordFile(store_, name, settings_, ui); });
    steps.End();
    // A refused question gives closeWindow with -1, so the window closes without a refresh. A
    // missing name or a failed write gives neither, and the window stays open with its settings
    // for another try.
    if (result.listId >= 0) RefreshMain();
    if (result.closeWindow) Close();
}

void CustomBuilderWindow::Close()
{
    // Close is reached from the button, from CloseRequested, from Build and from
    // OpenCustomBuilder. The flag makes a second call do nothing, so the option is not written
    // again and the main window is not enabled twice.
    if (closed_) return;
    closed_ = true;
    // The desired size is kept for the next opening even when no word file was made.
    StoreReport(store_, SetOption(store_, OptionSlot::CustomDesiredSize, settings_.desiredSize));
    Dispose();
    SetMainEnabled(true);
}

CustomBuilderWindow *OpenCustomBuilder(Store &store)
{
    // Closing an earlier builder enables the main window, so the disabling has to come after it;
    // the other way round the main window would stay usable behind the new builder.
    if (current) current->Close();
    SetMainEnabled(false);
    return ShowInFront(current, new CustomBuilderWindow(store, Host().mainWindow));
}

CustomBuilderWindow *CurrentCustomBuilder()
{
    // A window that is hidden but not yet deleted still sits in current, so it is reported as
    // none.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
