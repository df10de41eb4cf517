/*
 * Runs the single editor window for flash-card presets. The controls edit rows_, which ShowProfile
 * refills from a stored profile; ApplyChain then derives from the ticked rows which controls can
 * be used. Save builds a record from rows_ and DeleteSelected removes the chosen preset; both
 * write to the store before they send out their notices. One index, preset_, serves the drop-down
 * box and the stored profiles alike, so the two lists must keep the same order.
 */
#include "profile_editor_window.h"

#include "button.h"
#include "card_player_window.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "frame_box.h"
#include "message_box.h"
#include "my_edit.h"
#include "number_stepper.h"
#include "option_slots.h"
#include "store.h"
#include "text_displays.h"
#include "text_fit.h"
#include "saved_offset.h"
#include "store_host.h"

#include <QPainter>
#include <QPointer>

namespace exercises {

namespace {

// The QPointer turns null by itself once the window is deleted, so closing needs no reset here.
// Between closing and deletion it still points to the window, which is why callers also test
// IsClosing.
QPointer<ProfileEditorWindow> &Slot()
{
    static QPointer<ProfileEditorWindow> window;
    return window;
}

QString Q(std::u16string_view text)
{
    // The length is passed because a string view need not end in a null character.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// With an editor already open, profileIndex is ignored and the preset and edits in it stay as they
// are. A window that is closing counts as absent, and the new one takes its place in the slot.
void OpenProfileEditor(Store &store, QWidget *owner, int profileIndex)
{
    if (auto *w = Slot().data(); w && !w->IsClosing()) {
        w->raise();
        w->activateWindow();
        return;
    }
    auto *w = new ProfileEditorWindow(store, owner, profileIndex);
    Slot() = w;
    w->MoveToPlace();
    w->show();
    w->activateWindow();
}

void CloseProfileEditor()
{
    if (auto *w = Slot().data()) w->Close();
}

ProfileEditorWindow *ProfileEditorWindow::Current()
{
    auto *w = Slot().data();
    return w && !w->IsClosing() ? w : nullptr;
}

ProfileEditorWindow::ProfileEditorWindow(Store &store, QWidget *owner, int profileIndex)
    : PopupWindow(owner, QStringLiteral("FCPW"), QStringLiteral("Flash Card Profiles"), Width, Height), store_(store)
{
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::ProfileEditorOffset));
    const std::vector<CardProfile> profiles = LoadAllProfiles(store_);
    // An index outside the list, such as 5 with three profiles, falls back to preset 0.
    if (profileIndex < 0 || profileIndex >= static_cast<int>(profiles.size())) profileIndex = 0;
    preset_ = profileIndex;
    presetBox_ = new kit::DropDownBox(
        this, 24, 46, 120, 17, [this](int index, int) { SelectPreset(index); }, -1, 0);
    // Items are added in the order the store returned them, so an item's index is also its
    // profile's index.
    for (const CardProfile &p : profiles) presetBox_->AddItem(QString::fromStdU16String(p.Name()));
    presetBox_->SetSelection(preset_);

    new kit::FrameBox(this, 20, 74, 280, 213, QStringLiteral("Flash Card Profile Elements"));
    BuildRows();

    new kit::FrameBox(this, 20, 294, 280, 75, QStringLiteral("Save Flash Card Profile"));
    name_ = new kit::MyEdit(this, 38, 334, 140, 21, 12, 0, {});
    name_->SetMaxLength(static_cast<int>(CardProfile::MaxNameLength) + 1);
    save_ = new kit::Button(
        this, 191, 334, QStringLiteral("Save Profile"), 12, {}, [this] { Save(); },
        QStringLiteral("Save the current Profile as a Preset."));
    delete_ = new kit::Button(
        this, 23, 384, QStringLiteral("Delete Selected Profile"), 12, {}, [this] { DeleteSelected(); },
        QStringLiteral("Delete the currently selected Profile"));
    close_ = new kit::Button(this, 250, 384, QStringLiteral("Close"), 12, {}, [this] { Close(); });

    // With no profiles preset_ is still 0, and indexing the empty list would be out of bounds.
    if (!profiles.empty()) ShowProfile(profiles[static_cast<std::size_t>(preset_)]);
}

void ProfileEditorWindow::BuildRows()
{
    static const char *const ordinals[] = {"first.", "second.", "third."};
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        rowTexts_[i] = new kit::MultiTextControl(
            this, 35, 98 + 44 * k, 260, 20,
            {{QPoint(20, 0), QStringLiteral("Element")}, {QPoint(170, 0), QString::fromLatin1(ordinals[k])}},
            [this](int event, int row) {
                if (event == 3) ToggleRow(row);
            },
            k);
        checks_[i] = new kit::CheckBox(
            rowTexts_[i], nullptr, {}, 0, 0, -1, 1000, false, [this](int row, bool) { ToggleRow(row); }, k);
        // The item index is stored as the row's kind and later passed back to SetSelection, so the
        // order Word, Meaning, Recording must match the kind numbers. Choosing a kind ticks no
        // row, so ApplyChain is not needed.
        kinds_[i] = new kit::DropDownBox(
            rowTexts_[i], 70, 0, 95, 17,
            [this](int index, int row) { rows_[static_cast<std::size_t>(row)].kind = index; }, -1, k);
        for (const char *item : {"Word", "Meaning", "Recording"}) kinds_[i]->AddItem(QString::fromLatin1(item));

        const bool between = k == 2;
        QList<kit::MultiTextControl::Piece> pieces;
        if (between)
            pieces = {{QPoint(15, 0), QStringLiteral("and delay of")},
                      {QPoint(125, 0), QStringLiteral("secs. between words.")}};
        else
            pieces = {{QPoint(15, 0), QStringLiteral("Delay of")}, {QPoint(105, 0), QStringLiteral("secs. and then")}};
        // Narrower than the element rows: from x 40 a row of 260 would cover the frame's border.
        auto *delayText = new kit::MultiTextControl(
            this, 40, 124 + 44 * k, 254, 20, pieces,
            [this](int event, int row) {
                if (event == 3) ToggleRow(row + 1);
            },
            k);
        // The last line has no element after it: a click would ask for row 3, which does not
        // exist. It is therefore locked for good and left out of delayTexts_, which has only two
        // places.
        if (between)
            delayText->Lock(true);
        else
            delayTexts_[i] = delayText;
        // The stepper gets no callback, only rows_[i].delay, so ShowProfile must call Refresh
        // after it changes rows_.
        delayBoxes_[i] = new kit::NumberStepper(delayText, between ? 86 : 65, 0, 35, 17, rows_[i].delay, SteppedDelay,
                                                kit::FormatSecondsTenths);
    }
}

void ProfileEditorWindow::ShowProfile(const CardProfile &profile)
{
    // rows_ has to be replaced first, since the loop and ApplyChain read from it. Unsaved edits in
    // the rows are lost here.
    rows_ = RowsOf(profile);
    for (std::size_t k = 0; k < 3; ++k) {
        checks_[k]->SetChecked(rows_[k].on);
        kinds_[k]->SetSelection(rows_[k].kind);
        delayBoxes_[k]->Refresh();
    }
    ApplyChain();
    name_->SetText(QString::fromStdU16String(profile.Name()));
}

// Recomputes every row, not just the one that changed, because each row's state depends on its
// position and on the number of ticked rows. Call it after any change to a tick.
void ProfileEditorWindow::ApplyChain()
{
    const int n = TickedRows(rows_);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const RowControls c = RowChain(k, n);
        checks_[i]->Enable(c.textEnabled);
        checks_[i]->Lock(!c.checkUsable);
        rowTexts_[i]->Enable(c.textEnabled);
        rowTexts_[i]->Lock(!c.textUsable);
        kinds_[i]->Enable(c.kindEnabled);
        delayBoxes_[i]->Enable(c.delayBoxEnabled);
        if (k < 2) {
            delayTexts_[i]->Enable(c.delayTextEnabled);
            delayTexts_[i]->Lock(!c.delayTextUsable);
        }
        rowTexts_[i]->update();
    }
}

// rows_ decides what is ticked, and the box is made to follow it. A refused toggle sets the box
// back to the stored value, as a click may already have changed its mark; an accepted one sets it
// too, since the click may have come from the row's text.
void ProfileEditorWindow::ToggleRow(int k)
{
    const int n = TickedRows(rows_);
    if (!RowToggleAllowed(k, n)) {
        checks_[static_cast<std::size_t>(k)]->SetChecked(rows_[static_cast<std::size_t>(k)].on);
        return;
    }
    auto &row = rows_[static_cast<std::size_t>(k)];
    row.on = !row.on;
    checks_[static_cast<std::size_t>(k)]->SetChecked(row.on);
    ApplyChain();
}

void ProfileEditorWindow::SelectPreset(int index)
{
    if (index < 0 || index >= presetBox_->Count()) return;
    preset_ = index;
    // Needed when the call does not come from the box itself. The profile is then read afresh from
    // the store, so earlier unsaved edits do not return.
    presetBox_->SetSelection(index);
    CardProfile profile;
    LoadProfile(store_, index, profile);
    ShowProfile(profile);
}

MessageButton ProfileEditorWindow::Ask(std::u16string_view text, kit::MessageKind kind)
{
    return kit::MyMessageBox(this, Q(text), kind).button;
}

void ProfileEditorWindow::Save()
{
    // Cutting the name before the checks means that the lookup, the record and the new list item
    // all use the same text.
    const std::u16string name = name_->GetText().left(static_cast<int>(CardProfile::MaxNameLength)).toStdU16String();
    if (name.empty()) {
        Ask(NeedsNameText, kit::kMessageOk);
        return;
    }
    // A negative target means that no preset has this name, so a new one is added; otherwise the
    // user must agree to overwrite.
    const int target = FindProfileName(LoadAllProfiles(store_), name);
    if (target >= 0 && Ask(OverwriteQuestion, kit::kMessageYesNo) != MessageButton::Yes) return;
    const BuiltProfile built = BuildProfile(name, rows_);
    // A positive value is the row that lacks a kind; the save stops before anything is written.
    if (built.rowWithoutKind > 0) {
        Ask(KindMissingText(built.rowWithoutKind), kit::kMessageOk);
        return;
    }
    StoreReport(store_, SaveProfile(store_, built.record, target));
    if (target < 0) {
        // AddItem's result less one is the new item's index: a result of 5 selects index 4.
        preset_ = presetBox_->AddItem(QString::fromStdU16String(name)) - 1;
        presetBox_->SetSelection(preset_);
        ProfileAdded(name);
    }
    ProfileSaved(built.record);
}

void ProfileEditorWindow::DeleteSelected()
{
    // Preset 0 must stay, because the editor falls back to it after a deletion and for a bad
    // index.
    if (preset_ == 0) {
        Ask(DefaultNotDeletedText, kit::kMessageOk);
        return;
    }
    if (Ask(DeleteQuestion, kit::kMessageYesNo) != MessageButton::Yes) return;
    const int index = preset_;
    CardProfile first;
    LoadProfile(store_, 0, first);
    ShowProfile(first);
    // The item is found by the selected text, so it must be removed before the selection moves to
    // 0.
    presetBox_->RemoveItem(presetBox_->GetSelectedText());
    presetBox_->SetSelection(0);
    StoreReport(store_, DeleteProfile(store_, index));
    // Uses the saved index of the deleted preset, sent after the store has been updated.
    ProfileDeleted(index);
    preset_ = 0;
}

void ProfileEditorWindow::Close()
{
    // A second call while the window is closing does nothing.
    if (IsClosing()) return;
    Dispose();
}

void ProfileEditorWindow::PaintContent(QPainter &p)
{
    kit::DrawStyledText(p, 24, 29, QStringLiteral("Current Profile Preset:"), 12, 4, true);
    kit::DrawStyledText(p, 38, 317, QStringLiteral("Name of New Profile:"), 12, 4, true);
}

}  // namespace exercises
