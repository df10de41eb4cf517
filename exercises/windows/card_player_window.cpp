/*
 * Shows flash cards in a window and carries out what a CardPlayer asks of it. The buttons and the
 * Autoprogress box call the player; the player answers through the CardView methods, which fill
 * the displays, start the pause timer and switch the controls, and the timer's timeout calls the
 * player's Tick. The displays in elements_ match the player's current profile index for index, so
 * a change of profile destroys them, sets the profile and lays out anew, in that order. Control
 * positions follow from width_ and extra_. One window is open at a time, and the profile functions
 * reach it through Slot.
 */
#include "card_player_window.h"

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "fonts.h"
#include "frame_box.h"
#include "frame_window.h"
#include "kit_env.h"
#include "label.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "painted_panel.h"
#include "palette.h"
#include "picture_button.h"
#include "profile_editor_window.h"
#include "recorder_control.h"
#include "scroll_box.h"
#include "store.h"
#include "text_displays.h"
#include "text_fit.h"
#include "store_host.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

namespace exercises {

namespace {

constexpr int DefaultWidth = 380;
constexpr int BaseHeight = 443;
const QColor WaitingColour(162, 162, 175);

// The QPointer turns null by itself once the window is destroyed, which lets OpenCardPlayer make a
// new one.
QPointer<CardPlayerWindow> &Slot()
{
    static QPointer<CardPlayerWindow> window;
    return window;
}

// Layout height of each element kind, and how far the next element starts below it.
int KindHeight(int kind)
{
    return kind == ElementWord ? 60 : kind == ElementMeaning ? 36 : 40;
}
int KindStep(int kind)
{
    return kind == ElementWord ? 60 : kind == ElementMeaning ? 40 : 39;
}
// Rounds an odd number up and leaves an even one alone: 135 becomes 136.
int Even(int v)
{
    return v + (v & 1);
}

}  // namespace

// Does nothing while a player is open, even for another word file, and nothing when OpenCardDeck
// fails. A stored width of 0 or less gives DefaultWidth.
void OpenCardPlayer(Store &store, std::int32_t wordFileId)
{
    if (Slot()) return;
    ExerciseWordFile file;
    std::vector<std::int32_t> deck;
    if (!OpenCardDeck(store, wordFileId, file, deck)) return;
    const int width = GetOption(store, OptionSlot::CardPlayerWidth) > 0 ? GetOption(store, OptionSlot::CardPlayerWidth)
                                                                        : DefaultWidth;
    auto *window = new CardPlayerWindow(store, wordFileId, std::move(file), std::move(deck), width);
    Slot() = window;
    window->ShowPlaced();
}

CardPlayerWindow *CardPlayerWindow::Current()
{
    return Slot().data();
}

// This and the next two functions have no effect when no player is open.
void ProfileAdded(const std::u16string &name)
{
    if (auto *w = CardPlayerWindow::Current()) w->AddProfileName(QString::fromStdU16String(name));
}

void ProfileSaved(const CardProfile &record)
{
    if (auto *w = CardPlayerWindow::Current()) w->ReloadProfile(record);
}

void ProfileDeleted(int index)
{
    if (auto *w = CardPlayerWindow::Current()) w->DropProfile(index);
}

// The player needs a checked profile, so it is built in the body and held in an optional.
// BuildControls and LayOutElements read player_ and profileIndex_, which must be set first;
// LayOutElements then moves controls that BuildControls made, and RefreshInfo repaints its panel.
CardPlayerWindow::CardPlayerWindow(Store &store, std::int32_t wordFileId, ExerciseWordFile file,
                                   std::vector<std::int32_t> deck, int width)
    : ExerciseWindow(
          store,
          {QStringLiteral("FCW"), QStringLiteral("Flash Cards"), width, BaseHeight, OptionSlot::CardPlayerOffset},
          wordFileId, true),
      file_(std::move(file)), width_(width)
{
    const CheckedProfile checked = LoadCheckedProfile(store_, GetOption(store_, OptionSlot::CardProfile));
    if (checked.rewritten)
        kit::MyMessageBox(kit::MainWindow(),
                          QStringLiteral("The flash-card profiles could not be read and have been set back to the "
                                         "ready-made ones.\nThe damaged file was kept as profile.vfp.damaged."),
                          kit::kMessageOk);
    // Taken from the check, not from the option, so that the index belongs to the profile actually
    // loaded.
    profileIndex_ = checked.index;
    player_.emplace(store_, static_cast<CardView &>(*this), std::move(deck), checked.profile,
                    GetOption(store_, OptionSlot::CardPlayerAutoprogress) != 0);
    // One wait gives one Tick; a further Tick needs a new WaitThenTick.
    pause_.setSingleShot(true);
    QObject::connect(&pause_, &QTimer::timeout, this, [this] { player_->Tick(); });
    BuildControls();
    LayOutElements();
    RefreshInfo();
}

// Positions here are for BaseHeight; FitToElements later shifts the lower controls by extra_.
void CardPlayerWindow::BuildControls()
{
    grip_ = new kit::ResizeGrip(this, [this](int dx, int phase) { return Resize(dx, phase); });
    frame_ = new kit::FrameBox(this, 20, 30, width_ - 40, 289, QStringLiteral("Flash Cards"));
    for (auto &label : labels_) label = new kit::Label(this, 0, 0, {}, 10);
    editProfiles_ = new kit::Button(
        this, 20, 410, QStringLiteral("Edit Configurations"), 12, {},
        [this] { OpenProfileEditor(store_, this, profileIndex_); },
        QStringLiteral("Configure Flash Card ordering and timimg"));
    AddClosingButtons({}, {}, QPoint(width_ - 80, 410), QStringLiteral("Close"));

    control_ = new kit::FrameWindow(this, 20, 326, 144, 70, QStringLiteral("Memora Control"));
    start_ = new kit::PictureButton(
        control_, 18, 21, 4100, [this] { OnStart(); }, {}, QStringLiteral("Start Memora_Progress"));
    stop_ = new kit::PictureButton(
        control_, 55, 21, 4110, [this] { OnStop(); }, {}, QStringLiteral("Stop Memora_Progress"));
    back_ = new kit::PictureButton(
        control_, 93, 21, 4130, [this] { OnBack(); }, {}, QStringLiteral("Go back to beginning of Vocab List"));
    autoprogress_ = new kit::CheckBox(
        control_, nullptr, QStringLiteral("Autoprogress"), 20, 50, -1, 1000, player_->Autoprogress(),
        [this](int, bool on) { OnAutoprogress(on); }, 0);
    // Before a run, Stop can be used only with Autoprogress on; RunningChanged enables it in
    // either case once a run starts.
    stop_->Enable(player_->Autoprogress());

    info_ = new PaintedPanel(this, QRect(174, 330, width_ - 194, 67), QStringLiteral("FCINFO"),
                             [this](QPainter &p) { PaintInfo(p); });
    profileBox_ = new kit::DropDownBox(
        info_, 84, 50, width_ - 279, 17, [this](int index, int) { SelectProfile(index); }, -1, 0);
    // The row number in the box is used as the profile index, so the names must go in in the order
    // of LoadAllProfiles.
    for (const CardProfile &p : LoadAllProfiles(store_)) profileBox_->AddItem(QString::fromStdU16String(p.Name()));
    profileBox_->SetSelection(profileIndex_);
}

// Builds one display per profile element from y 70 down, with the delay labels between them. Word,
// Meaning, Recording start at 70, 156 and 222 and end at y 287. It only appends to elements_, so
// old displays must be destroyed before the call.
void CardPlayerWindow::LayOutElements()
{
    const CardProfile &profile = player_->Profile();
    const int n = profile.ElementCount;
    int y = 70;
    for (int k = 0; k < n; ++k) {
        // A recording at 70 ends its step at 135, so the next element starts at 136.
        y = Even(y);
        const int kind = profile.ElementKinds[static_cast<std::size_t>(k)];
        QWidget *display = nullptr;
        if (kind == ElementRecording) {
            auto *recorder = sound::RecorderControl::Create(this, 40, y, 297, DataRoot(store_), -1);
            recorder->SetRecordEnabled(false);
            display = recorder;
        } else if (kind == ElementWord) {
            display = new kit::UnicodeDisplay(this, 40, y, width_ - 83, 60, {}, true, -4, 4);
        } else {
            display = new kit::UnicodeDisplay(this, 40, y, width_ - 83, 36, {}, false, 0, 6);
        }
        display->show();
        elements_.push_back(display);
        kit::Label *label = labels_[static_cast<std::size_t>(k)];
        // Labels 0 and 1 stand between two elements, so the last element has none. An unused one
        // is parked at x 3000, outside the window, because the Show call below also applies to it.
        if (k < n - 1) {
            label->SetText(QStringLiteral("Delay of %1 secs;")
                               .arg(kit::FormatSecondsTenths(profile.ElementDelays[static_cast<std::size_t>(k)])));
            label->MoveTo(width_ - 130, Even(y + KindHeight(kind) + 2));
        } else if (k < 2) {
            label->MoveTo(3000, label->y());
        }
        y += 26 + KindStep(kind);
    }
    for (int k = n; k < 2; ++k) labels_[static_cast<std::size_t>(k)]->MoveTo(3000, 0);
    // The third label belongs to the pause between words and is used whatever the element count.
    labels_[2]->SetText(QStringLiteral("and a delay of %1 secs between Words.")
                            .arg(kit::FormatSecondsTenths(profile.ElementDelays[2])));
    for (kit::Label *label : labels_) label->Show(player_->Autoprogress());
    FitToElements(y);
}

// Takes the y where the elements end and fits the window height to it. Below 300 the base height
// stays; otherwise the frame's bottom edge, 30 + 289 = 319 at base height, is moved to y.
void CardPlayerWindow::FitToElements(int y)
{
    extra_ = 0;
    if (y >= 300) {
        extra_ = y - 319;
        // Rounds away from zero to an even number. Three words end at 328, so 9 becomes 10 and the
        // height 453; two words and a recording end at 307, giving -12 and 431.
        if (extra_ % 2) extra_ += extra_ > 0 ? 1 : -1;
    }
    const int height = BaseHeight + extra_;
    setFixedSize(width_, height);
    grip_->SetY(height);
    editProfiles_->move(20, 410 + extra_);
    CloseButton()->move(width_ - 80, 410 + extra_);
    control_->move(20, 326 + extra_);
    info_->move(174, 330 + extra_);
    frame_->Resize(width_ - 40, 289 + extra_);
    labels_[2]->MoveTo(width_ - 226, 300 + extra_);
    update();
}

// Recorders go through their own Destroy, the other displays through delete. The list is cleared
// so that no dangling pointer stays for painting or for the player's requests.
void CardPlayerWindow::DestroyElements()
{
    for (QWidget *w : elements_) {
        if (auto *recorder = dynamic_cast<sound::RecorderControl *>(w))
            recorder->Destroy();
        else
            delete w;
    }
    elements_.clear();
}

// Ignores the current index and negative ones, so choosing the same row again does not rebuild the
// displays.
void CardPlayerWindow::SelectProfile(int index)
{
    if (index == profileIndex_ || index < 0) return;
    const CheckedProfile checked = LoadCheckedProfile(store_, index);
    profileIndex_ = checked.index;
    // The check can settle on another index than the one asked for; the box then follows it.
    if (profileBox_->Selection() != profileIndex_) profileBox_->SetSelection(profileIndex_);
    DestroyElements();
    player_->SetProfile(checked.profile);
    LayOutElements();
}

void CardPlayerWindow::AddProfileName(const QString &name)
{
    profileBox_->AddItem(name);
}

// Only a save of the profile in use matters here, matched by name, and only between runs, since a
// running card is still writing to the displays.
void CardPlayerWindow::ReloadProfile(const CardProfile &record)
{
    if (record.Name() != player_->Profile().Name() || player_->Running()) return;
    DestroyElements();
    // Reads the profile back through the check instead of using the record passed in.
    player_->SetProfile(LoadCheckedProfile(store_, profileIndex_).profile);
    LayOutElements();
}

// Keeps the box, profileIndex_ and the displays in step after a deletion. An index outside the box
// is ignored.
void CardPlayerWindow::DropProfile(int index)
{
    if (index < 0 || index >= profileBox_->Count()) return;
    // RemoveItem works by text, so the row is selected first to obtain its text.
    profileBox_->SetSelection(index);
    profileBox_->RemoveItem(profileBox_->GetSelectedText());
    if (index == profileIndex_) {
        // The running card's displays go with the profile.
        if (player_->Running()) OnStop();
        // With -1 no index counts as current; otherwise SelectProfile(0) would return early when
        // row 0 was the one deleted.
        profileIndex_ = -1;
        profileBox_->SetSelection(0);
        SelectProfile(0);
    } else {
        // Later rows move up by one: with profile 3 in use, deleting row 1 makes it 2.
        if (index < profileIndex_) --profileIndex_;
        profileBox_->SetSelection(profileIndex_);
    }
}

// During a drag width_ keeps its starting value and dx is added to it afresh; only phases 1 and 2
// change width_ and lay out the contents.
bool CardPlayerWindow::Resize(int dx, int phase)
{
    if (phase == 0) {
        // The narrowest width a drag accepts is 381: from 400, a dx of -19 passes and -20 is
        // refused.
        if (width_ + dx < DefaultWidth + 1) return false;
        setFixedSize(width_ + dx, height());
        Caption()->SetWidth(width_ + dx);
        return true;
    }
    width_ = phase == 1 ? width_ + dx : DefaultWidth;
    ApplyWidth();
    return true;
}

void CardPlayerWindow::ApplyWidth()
{
    setFixedSize(width_, height());
    frame_->Resize(width_ - 40, -1);
    // Only text displays stretch; recorders keep the fixed width they were created with.
    for (QWidget *w : elements_)
        if (auto *display = dynamic_cast<kit::UnicodeDisplay *>(w)) display->SetWidth(width_ - 83);
    // The count test skips parked labels, which a new x would bring back into view.
    for (int k = 0; k + 1 < player_->Profile().ElementCount && k < 2; ++k)
        labels_[static_cast<std::size_t>(k)]->SetX(width_ - 130);
    labels_[2]->SetX(width_ - 226);
    info_->resize(width_ - 194, 67);
    profileBox_->SetWidth(width_ - 279);
    CloseButton()->move(width_ - 80, height() - 31);
    Caption()->SetWidth(width_);
    update();
}

void CardPlayerWindow::OnStart()
{
    player_->Start();
    // Asked after Start, so the button shows the state that Start leaves behind.
    start_->Enable(!player_->StartBlocked());
}

// Pending events are handled first, and a due Tick among them may change the running state.
// Running is therefore read after them, but before Stop.
void CardPlayerWindow::OnStop()
{
    QCoreApplication::processEvents();
    const bool wasRunning = player_->Running();
    player_->Stop();
    if (wasRunning) stop_->HoldDown(-1);
}

void CardPlayerWindow::OnBack()
{
    QCoreApplication::processEvents();
    player_->Back();
    stop_->HoldDown(0);
    stop_->Enable(player_->Autoprogress());
    // OnStart may have disabled the button; going back makes it usable again.
    start_->Enable(true);
}

void CardPlayerWindow::OnAutoprogress(bool on)
{
    player_->SetAutoprogress(on);
    stop_->Enable(on);
    for (kit::Label *label : labels_) label->Show(on);
    RefreshInfo();
}

// Locked during a run, so that the user cannot swap the profile or switch Autoprogress under a
// running card.
void CardPlayerWindow::SetControlsLocked(bool locked)
{
    profileBox_->Enable(!locked);
    editProfiles_->Enable(!locked);
    autoprogress_->Enable(!locked);
}

// Draws each caption 18 pixels above its display: a display at y 70 has its caption at 52.
void CardPlayerWindow::PaintContent(QPainter &p)
{
    // Indexed by element kind, hence the blank entry at 0; a new kind needs an entry here.
    static const char *const captions[] = {"", "Word:", "Meaning:", "Recording:"};
    const CardProfile &profile = player_->Profile();
    for (std::size_t k = 0; k < elements_.size(); ++k)
        kit::DrawGhostText(p, 42, elements_[k]->y() - 18, QString::fromLatin1(captions[profile.ElementKinds[k]]), 12, 2,
                           false);
}

void CardPlayerWindow::PaintInfo(QPainter &p)
{
    kit::DrawLinedBackground(p, 0, 0, info_->width(), info_->height(), true);
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.setPen(QColor(192, 192, 192));
    const QFontMetrics m(p.font());
    // drawText expects a baseline, so the ascent is added to make y the top of the text. The bold
    // values use the same ascent and so share the baseline of their captions.
    const auto at = [&](int x, int y, const QString &text) { p.drawText(x, y + m.ascent(), text); };
    at(0, 0, QStringLiteral("List Name:"));
    at(0, 16, QStringLiteral("Total Words:"));
    at(0, 32, QStringLiteral("Current Word:"));
    at(0, 50, QStringLiteral("Configuration:"));
    p.setFont(kit::KitFont(kit::kArial, 12, true));
    const QFontMetrics bold(p.font());
    p.setPen(QColor(0, 0, 128));
    QString name = QString::fromStdU16String(file_.header.Name());
    // The name starts at x 80 in a panel width_ - 194 wide, which leaves width_ - 274: 106 pixels
    // at the default width.
    kit::QuoteAndFit([&](const QString &t) { return bold.horizontalAdvance(t); }, width_ - 274, name);
    at(80, 0, name);
    const QString total = QString::number(player_->DeckSize());
    at(86, 16, file_.header.WindowEnabled ? total + QStringLiteral(" (LW On)") : total);
    p.setPen(infoColour_);
    at(86, 32, infoWord_);
}

// The player's requests.

void CardPlayerWindow::ClearElements()
{
    // Empties the displays but keeps them, unlike DestroyElements.
    for (QWidget *w : elements_) {
        if (auto *recorder = dynamic_cast<sound::RecorderControl *>(w))
            recorder->LoadSound(-1, false);
        else if (auto *display = dynamic_cast<kit::UnicodeDisplay *>(w))
            display->Clear();
    }
}

// Has no effect on a recorder element. The index is not range-checked and must lie within
// elements_.
void CardPlayerWindow::ShowText(int element, const std::u16string &text)
{
    if (auto *display = dynamic_cast<kit::UnicodeDisplay *>(elements_[static_cast<std::size_t>(element)]))
        display->SetText(QString::fromStdU16String(text));
}

// Returns 0 when the element is not a recorder, otherwise what Play returns.
std::uint32_t CardPlayerWindow::PlayRecording(int element, std::int32_t wordId)
{
    auto *recorder = dynamic_cast<sound::RecorderControl *>(elements_[static_cast<std::size_t>(element)]);
    if (!recorder) return 0;
    recorder->LoadSound(wordId, false);
    return recorder->Play();
}

void CardPlayerWindow::StopRecordings()
{
    for (QWidget *w : elements_)
        if (auto *recorder = dynamic_cast<sound::RecorderControl *>(w)) recorder->Stop();
}

void CardPlayerWindow::MarkLabel(int label, bool waiting)
{
    labels_[static_cast<std::size_t>(label)]->SetColour(waiting ? WaitingColour : QColor());
}

// Stores the text and colour that PaintInfo draws, then asks for a repaint.
void CardPlayerWindow::RefreshInfo()
{
    const CardPlayer::InfoLine line = player_->CurrentWordLine();
    infoWord_ = QString::fromStdString(line.text);
    switch (line.tone) {
    case CardPlayer::InfoTone::Waiting: infoColour_ = QColor(128, 0, 0); break;
    case CardPlayer::InfoTone::Paused: infoColour_ = kit::Grey(128); break;
    case CardPlayer::InfoTone::Counting: infoColour_ = kit::colour::Emphasis; break;
    }
    info_->update();
}

void CardPlayerWindow::WaitThenTick(int ms)
{
    // Starting an active QTimer restarts it, so at most one wait is pending.
    pause_.start(ms);
}

void CardPlayerWindow::CancelWait()
{
    pause_.stop();
}

void CardPlayerWindow::PlayEndSound()
{
    PlayExerciseSound(ExerciseSound::Complete);
}

// Start and Stop swap their held state when a run begins. At its end only Start is released here;
// OnStop and OnBack set Stop themselves.
void CardPlayerWindow::RunningChanged(bool running)
{
    SetControlsLocked(running);
    if (running) {
        start_->HoldDown(-1);
        stop_->HoldDown(0);
        stop_->Enable(true);
    } else {
        start_->HoldDown(0);
    }
}

// Puts width, profile index and Autoprogress into the options that OpenCardPlayer and the
// constructor read for the next window.
void CardPlayerWindow::CloseCompanions()
{
    CloseProfileEditor();
    (void)SetOption(store_, OptionSlot::CardPlayerWidth, width_);
    (void)SetOption(store_, OptionSlot::CardProfile, profileIndex_);
    StoreReport(store_, SetOption(store_, OptionSlot::CardPlayerAutoprogress, player_->Autoprogress() ? 1 : 0));
}

void CardPlayerWindow::ReleaseExercise()
{
    // The timer stops first, so no further Tick reaches the player while it shuts down.
    pause_.stop();
    if (player_->Running()) player_->Stop();
    StopRecordings();
    SaveOptions(store_);
}

}  // namespace exercises
