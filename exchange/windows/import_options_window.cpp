/*
 * Asks how a file is to be imported and saves the answers as the next defaults. The constructor
 * fills the controls from the saved options, the radio buttons write straight into options_
 * through ChooseMode, and Ask copies the check boxes after the modal run. ShowImportOptions hands
 * back only the answer; the options themselves go out through SaveImportOptions.
 */
#include "import_options_window.h"

#include "button.h"
#include "check_box.h"
#include "frame_box.h"
#include "number_stepper.h"
#include "store.h"
#include "window_placement.h"
#include "store_host.h"
#include "xfl_import.h"

#include <QFile>

#include <climits>

namespace exchange {

ImportOptionsWindow::ImportOptionsWindow(Store &store, QWidget *owner, const QString &path)
    : PopupWindow(owner, QStringLiteral("ListImportOptions"), QStringLiteral("Import Options"), Width, Height,
                  EscapeCloses | TracksMouse),
      store_(store), options_(LoadImportOptions(store_))
{
    // The window is a local variable in ShowImportOptions and Ask reads its check boxes after it
    // has closed, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    new kit::FrameBox(this, 20, 36, 357, 113, QStringLiteral("Include/exclude Words that match existing Words:"));
    const char *const modeCaptions[3] = {"Import all Words", "Exclude Word field duplicates",
                                         "Exclude complete (all field) duplicates"};
    // The rows stand 20 pixels apart, at y 59, 79 and 99. The loop index is also the stored
    // duplicateMode, so the captions must keep the order of those values.
    for (int mode = 0; mode < 3; ++mode)
        modes_[mode] = new kit::RadioButton(
            this, nullptr, QString::fromLatin1(modeCaptions[mode]), 34, 59 + 20 * mode, 337,
            options_.duplicateMode == mode, true, [this](int, int m) { ChooseMode(m); }, mode);
    orphans_ = new kit::CheckBox(this, nullptr, QStringLiteral("Adopt Orphans Words if duplicates"), 51, 122, 357, 0,
                                 options_.adoptOrphans, {}, 0);
    zeroScores_ = new kit::CheckBox(this, nullptr, QStringLiteral("Zero all scores for all imported Words"), 34, 156,
                                    357, 0, options_.zeroScores, {}, 0);
    // Both exchange formats carry scores (an .xfz is a compressed .xfl); a text list has none.
    zeroScores_->Enable(IsXflPath(QFile::encodeName(path).toStdString()));
    AddHeading(53, 176, QStringLiteral("Initial Learning List size:"), 12, 0);
    AddHeading(231, 176, QStringLiteral("words."), 12, 0);
    sizeBox_ = new kit::NumberStepper(this, 194, 176, 35, 17, options_.initialWindowSize, 0, INT_MAX);
    recordings_ = new kit::CheckBox(this, nullptr, QStringLiteral("Make recordings for words without one"), 34, 198,
                                    357, 0, options_.makeRecordings, {}, 0);
    ok_ = AddButton(130, 230, QStringLiteral("  OK  "), QStringLiteral("Go ahead with Word File Import"), -1,
                    [this] { Answer(ImportOptionsOk); });
    cancel_ = AddButton(220, 230, QStringLiteral("Cancel"), QStringLiteral("Cancel Word File Import"), -1,
                        [this] { Answer(ImportOptionsCancel); });
    // Comes after the controls are made because it touches modes_ and orphans_. It also brings an
    // out-of-range saved mode back to ImportAllWords and selects that button.
    ChooseMode(options_.duplicateMode);
    kit::CentreOver(this, owner);
}

void ImportOptionsWindow::ChooseMode(int mode)
{
    if (mode < ImportAllWords || mode > ExcludeAllFieldDuplicates) mode = ImportAllWords;
    options_.duplicateMode = mode;
    for (int m = 0; m < 3; ++m) modes_[m]->SetSelected(m == mode);
    // With ImportAllWords the import makes no duplicate test and so finds no orphans to adopt; the
    // box would have no effect.
    orphans_->Enable(mode != ImportAllWords);
}

int ImportOptionsWindow::Ask()
{
    const int answer = RunModal(ImportOptionsCancel);
    options_.adoptOrphans = orphans_->IsChecked();
    options_.zeroScores = zeroScores_->IsChecked();
    options_.makeRecordings = recordings_->IsChecked();
    // Options that cannot be saved hold for this import; the learner is told once.
    StoreReport(store_, SaveImportOptions(store_, options_));
    return answer;
}

int ShowImportOptions(Store &store, QWidget *owner, const QString &path)
{
    ImportOptionsWindow window(store, owner, path);
    return window.Ask();
}

}  // namespace exchange
