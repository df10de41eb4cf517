/*
 * Runs the window that adds a word to a list or edits an existing one; a non-null edited record
 * selects edit mode. Open closes the previous window before making a new one, and the constructor
 * disables the opener and the main window until Close restores them. Save turns the fields into a
 * WordForm, checks it, writes the record and then the recording, and reports through the callback.
 * The type chosen last and the two check box settings are static, so they carry over to the next
 * opening.
 */
#include "add_word_window.h"

#include "binary_io.h"
#include "button.h"
#include "check_box.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "frame_window.h"
#include "manage_host.h"
#include "message_box.h"
#include "my_edit.h"
#include "my_edit_multi.h"
#include "option_slots.h"
#include "options.h"
#include "scroll_box.h"
#include "recorder_control.h"
#include "recorder_options.h"
#include "speech.h"
#include "store.h"
#include "text_limits.h"
#include "saved_offset.h"
#include "word_save.h"
#include "words.h"
#include "store_host.h"

#include <cerrno>
#include <QPainter>
#include <QPlainTextEdit>

namespace manage {
namespace {

// A QPointer becomes null when the window is deleted, so no stale pointer is left behind.
QPointer<AddWordWindow> current;
// The word type chosen last, offered again at the next opening.
int lastType = TypeVerb;

// The position is the stored type number: the radio buttons are numbered by this index, and
// SelectedType returns it.
const char *const TypeNames[] = {"Verb", "Noun", "Adjective", "Other"};

}  // namespace

bool AddWordWindow::clearAllWhenSaving = true;
bool AddWordWindow::closeAfterSaving = true;

// A stored width of 0 means none was saved, so DefaultWidth applies. Edit mode has no check boxes
// and is 20 pixels shorter; extra_ carries that -20 to whatever sits below them. The edited record
// is copied, so the caller's need not outlive the call.
AddWordWindow::AddWordWindow(Store &store, QWidget *opener, std::int32_t listId, const WordRecord *edited,
                             SavedCallback onSaved)
    : ManageWindow(Host().mainWindow, QStringLiteral("AddWord"),
                   edited ? QStringLiteral("Editing Word") : QStringLiteral("Adding Word to List"),
                   GetOption(store, OptionSlot::AddWordWidth) != 0 ? GetOption(store, OptionSlot::AddWordWidth)
                                                                   : DefaultWidth,
                   Height + (edited ? -20 : 0)),
      store_(store), opener_(opener), listId_(listId),
      edited_(edited ? std::make_unique<WordRecord>(*edited) : nullptr), onSaved_(std::move(onSaved)), width_(width()),
      extra_(edited ? -20 : 0)
{
    AddHeading(20, 28, QStringLiteral("German Word:"));
    AddHeading(20, 74, QStringLiteral("Description:"));
    AddHeading(22, 206, QStringLiteral("Sound Recorder:"));
    BuildControls();
    SetPlacement(views::SavedOffset(store_, opener, OptionSlot::AddWordOffset));
    MoveToPlace();
    // The main window has its own switch, SetMainEnabled, so just another kind of opener is
    // disabled directly.
    if (opener && opener != Host().mainWindow) opener->setEnabled(false);
    SetMainEnabled(false);
}

AddWordWindow::~AddWordWindow() = default;

void AddWordWindow::BuildControls()
{
    word_ = new kit::MyEdit(this, 20, 44, width_ - 40, 0, 12, 0, {});
    LimitEdit(word_, 200);
    description_ = new kit::MyEditMulti(this, 20, 90, DescriptionWidth(), 109, 12, 199);
    word_->SetTabOrder(description_->Field(), description_->Field());
    description_->SetTabOrder(word_->Field(), word_->Field());

    // The type frame starts 20 pixels right of the description and ends 20 before the window's
    // edge: at width 500 with d = 300 it covers 340 to 480. LayOutWidth repeats these sums.
    const int d = DescriptionWidth();
    typeFrame_ = new kit::FrameWindow(this, d + 40, 90, width_ - d - 60, 109);
    // A word without a type (or of an unknown one) has no button selected and keeps its type.
    const int type = edited_ ? edited_->WordType : lastType;
    for (int t = 0; t < 4; ++t)
        types_[t] = new kit::RadioButton(
            typeFrame_, nullptr, QString::fromLatin1(TypeNames[t]), 10, 8 + 18 * t, -1, t == type, true,
            [this](int, int value) { SelectType(value); }, t);
    // A smaller face than the other fields: 12 would not fit the 18-pixel field and scroll its start away.
    otherType_ = new kit::MyEdit(typeFrame_, 20, 83, width_ - d - 98, 18, 9, 0, {});
    LimitEdit(otherType_, 100);
    // The free text belongs to the type Other, so the field is closed for the rest.
    otherType_->Enable(type == TypeOther);

    recorder_ = sound::RecorderControl::Create(this, 20, 224, 342, DataRoot(store_), -1);
    recorder_->ShowOptions(true);
    // Above the recorder's right end, between the description and the recorder: the rows below
    // belong to the options strip and the check boxes.
    speak_ = new kit::SmallButton(
        this, 0, 201, QStringLiteral("Speak word"), 11, {}, [this] { SpeakWord(); },
        QStringLiteral("Put the German word, spoken by the program, into the recorder"));
    // Created at x 0 and moved afterwards, because its width is known once it exists and its right
    // edge has to meet the recorder's.
    speak_->MoveTo(recorder_->x() + recorder_->width() - speak_->width(), 201);

    // These two boxes are made in add mode alone, so code using them must check EditMode first.
    if (!EditMode()) {
        clearAll_ = new kit::CheckBox(
            this, nullptr, QStringLiteral("Clear All when Saving"), 22, 286, -1, 0, clearAllWhenSaving,
            [](int, bool on) { clearAllWhenSaving = on; }, 0);
        closeAfter_ = new kit::CheckBox(
            this, nullptr, QStringLiteral("Close after Saving"), 22, 306, -1, 0, closeAfterSaving,
            [this](int, bool on) {
                closeAfterSaving = on;
                // Clearing the fields has a point just when the window stays open, so the other
                // box is disabled while this one is on.
                clearAll_->Enable(!on);
            },
            0);
        clearAll_->Enable(!closeAfterSaving);
    }

    const int y = 352 + extra_;
    cancel_ = AddButton(20, y, QStringLiteral("Cancel"), QStringLiteral("Close Add Word/Edit Word Window"), -1,
                        [this] { Close(); });
    if (EditMode())
        save_ = AddButton(width_ - 179, y, QStringLiteral("Save Changes & Close"),
                          QStringLiteral("Click to save the changes to this word"), -1, [this] { Save(); });
    else
        save_ = AddButton(width_ - 155, y, QStringLiteral("Save Word to List"),
                          QStringLiteral("Click to save this new word to the Word File"), -1, [this] { Save(); });
    grip_ = new kit::ResizeGrip(this, [this](int dx, int phase) { return FollowGrip(gripRule_, width_, dx, phase); });

    // The names cross here: the description field shows the record's meaning, and the other-type
    // field shows the record's description. Save reads the fields back in the same pairing.
    if (edited_) {
        word_->SetText(FromU16(edited_->WordText()));
        description_->SetText(FromU16(edited_->MeaningText()));
        otherType_->SetText(FromU16(edited_->DescriptionText()));
        if (edited_->HasSound) recorder_->LoadSound(edited_->WordId, false);
    }
}

// With no button selected, an edited word of unknown type keeps its number; a new word falls back
// to Verb.
int AddWordWindow::SelectedType() const
{
    for (int t = 0; t < 4; ++t)
        if (types_[t]->IsSelected()) return t;
    return edited_ ? edited_->WordType : TypeVerb;
}

// The buttons do not clear one another, so all four are set here. The choice is remembered in edit
// mode too, and so affects the type offered for the next new word.
void AddWordWindow::SelectType(int type)
{
    for (int t = 0; t < 4; ++t) types_[t]->SetSelected(t == type);
    lastType = type;
    otherType_->Enable(type == TypeOther);
    if (type == TypeOther) otherType_->SetFocus();
}

// Repeats the width-dependent sums of BuildControls, including the 179 and 155 of the save button;
// change both together. The recorder, its speak button and Cancel keep their places on the left.
void AddWordWindow::LayOutWidth()
{
    const int d = DescriptionWidth();
    word_->SetWidth(width_ - 40);
    description_->SetWidth(d);
    typeFrame_->MoveTo(d + 40, 90);
    typeFrame_->SetWidth(width_ - d - 60);
    otherType_->SetWidth(width_ - d - 98);
    save_->MoveTo(width_ - (EditMode() ? 179 : 155), save_->y());
    grip_->move(width_ - 14, grip_->y());
}

void AddWordWindow::Save()
{
    WordForm form;
    form.word = ToU16(word_->GetText());
    form.meaning = ToU16(description_->GetText());
    form.type = SelectedType();
    form.otherType = ToU16(otherType_->GetText());
    form.hasSound = recorder_->SoundBytes() > 0;
    // Checked before anything is written, so a refused form leaves the store as it was and the
    // window open.
    if (const auto problem = CheckWordForm(form)) {
        kit::MyMessageBox(this, QString::fromLatin1(problem->c_str()), kit::kMessageOk);
        return;
    }
    WordRecord saved;
    // The record goes first, because a new word has no id until then and the recording's path is
    // built from it.
    const WriteResult written = EditMode() ? UpdateWordFromForm(store_, form, edited_->WordId, saved)
                                           : CreateWordFromForm(store_, form, listId_, saved);
    if (!StoreReport(store_, written) && saved.WordId == 0) {
        // Nothing was made: the typed word stays in the window to be saved again.
        return;
    }
    WriteResult recorded;
    // A result of 0 means the recording was not stored. A new word then ends with HasSound 0,
    // while an edited word whose earlier file is still on disk keeps 1.
    if (form.hasSound && recorder_->SaveSound(RecordingPath(store_, saved.WordId, false), &recorded) == 0) {
        StoreReport(store_, recorded);
        // The record must not promise a recording that is not there; the old one, if any, is kept.
        saved.HasSound = binio::FileExists(RecordingPath(store_, saved.WordId, false)) ? 1 : 0;
        StoreReport(store_, WriteWord(store_, saved, saved.WordId));
    }
    // Called after HasSound is settled, so the opener gets the record as last written; the second
    // argument is true for a new word.
    if (onSaved_) onSaved_(saved, !EditMode());
    RefreshMain();

    // Editing closes the window whatever the boxes say. When adding with closing off, the window
    // stays in add mode, so the next Save creates another word, even if the fields were not
    // cleared.
    if (!EditMode() && !closeAfterSaving) {
        if (clearAllWhenSaving) ClearForNextWord();
        return;
    }
    Close();
}

// Both early returns come before the recorder is touched, so a failed attempt keeps the recording
// it already holds. A voice that reports no problem but gives no samples counts as a failure too.
void AddWordWindow::SpeakWord()
{
    const std::u16string word = ToU16(word_->GetText());
    if (speech::SpeakableText(word).empty()) {
        kit::MyMessageBox(this, QStringLiteral("Type the German word first, then it can be spoken."), kit::kMessageOk);
        return;
    }
    speech::Spoken spoken = speech::SpeakGerman(word);
    if (!spoken.problem.empty() || spoken.samples.empty()) {
        const QString why = spoken.problem.empty() ? QStringLiteral("The German voice made no sound for this word.")
                                                   : QString::fromStdString(spoken.problem);
        kit::MyMessageBox(this, why, kit::kMessageOk);
        return;
    }
    // Like a loaded file: the learner hears, normalises or replaces it before saving.
    recorder_->LoadSamples(std::move(spoken.samples));
}

// Leaves the word type and its free text alone, so several words of one type can be entered in a
// row.
void AddWordWindow::ClearForNextWord()
{
    word_->SetText(QString());
    description_->SetText(QString());
    recorder_->LoadSound(-1, false);
    word_->SetFocus();
}

// The closed_ flag makes a second call do nothing; otherwise the recorder would be destroyed
// twice. The width is stored here, so a resize is kept after Cancel as well.
void AddWordWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    SetOption(store_, OptionSlot::AddWordWidth, width_);
    if (opener_ && opener_ != Host().mainWindow) opener_->setEnabled(true);
    recorder_->Destroy();
    // Worked out before Dispose, while the members can still be read. If another window was the
    // opener and still exists, the main window stays disabled, since that window is in front of
    // it.
    const bool backToMain = !opener_ || opener_ == Host().mainWindow;
    Dispose();
    if (backToMain) SetMainEnabled(true);
}

// Focus given to the window itself is passed on, so typing goes to the word field.
void AddWordWindow::focusInEvent(QFocusEvent *)
{
    word_->SetFocus();
}

// This heading is painted here rather than added in the constructor, because its x follows the
// description's width. The frame is 341 pixels high, or 321 in edit mode.
void AddWordWindow::PaintContent(QPainter &p)
{
    kit::DrawPanelFrame(p, 2, 20, width() - 4, 341 + extra_, false);
    kit::DrawStyledText(p, 42 + DescriptionWidth(), 74, QStringLiteral("Word Type:"), 12, 2, true);
}

namespace {

AddWordWindow *Open(Store &store, QWidget *opener, std::int32_t listId, const WordRecord *edited,
                    AddWordWindow::SavedCallback onSaved)
{
    // The old window must close before the new one is built: its Close enables the opener and the
    // main window, which would undo the disabling done by the new constructor. Text not yet saved
    // in it is dropped.
    if (current) current->Close();
    current = new AddWordWindow(store, opener, listId, edited, std::move(onSaved));
    current->show();
    current->raise();
    current->activateWindow();
    current->WordField()->SetFocus();
    return current;
}

}  // namespace

AddWordWindow *OpenAddWord(Store &store, QWidget *opener, std::int32_t listId, AddWordWindow::SavedCallback onSaved)
{
    return Open(store, opener, listId, nullptr, std::move(onSaved));
}

AddWordWindow *OpenEditWord(Store &store, QWidget *opener, const WordRecord &record, std::int32_t listId,
                            AddWordWindow::SavedCallback onSaved)
{
    return Open(store, opener, listId, &record, std::move(onSaved));
}

// A closed window may still exist for a while, so a hidden one counts as none.
AddWordWindow *CurrentWordEditor()
{
    return current && !current->isHidden() ? current.data() : nullptr;
}

}  // namespace manage
