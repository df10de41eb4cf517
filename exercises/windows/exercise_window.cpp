/*
 * Opens an exercise window at its saved place and takes it through an orderly close. Each way out
 * checks closed_ and then runs Finish once; they differ only in what happens to the chain before
 * or after it. Derived windows add their own clean-up through the two virtual steps that Finish
 * calls.
 */
#include "exercise_window.h"

#include "button.h"
#include "exercise_host.h"
#include "kit_env.h"
#include "learning_list.h"
#include "store.h"
#include "study_history.h"
#include "saved_offset.h"
#include "store_host.h"

namespace exercises {

void PlayExerciseSound(ExerciseSound sound)
{
    kit::PlaySound(sound);
}

ExerciseWindow::ExerciseWindow(Store &store, const ExerciseWindowLook &look, std::int32_t wordFileId, bool standalone)
    : PopupWindow(kit::MainWindow(), look.className, look.title, look.width, look.height), store_(store), look_(look),
      wordFileId_(wordFileId), standalone_(standalone)
{
    SetPlacement(views::SavedOffset(store_, kit::MainWindow(), look.offsetSlot, look.centredWhenUnsaved));
}

void ExerciseWindow::ShowPlaced()
{
    MoveToPlace();
    show();
    raise();
    activateWindow();
}

void ExerciseWindow::AddClosingButtons(QPoint nextAt, const QString &nextExplanation, QPoint closeAt,
                                       const QString &closeExplanation)
{
    // Standalone windows skip this button, so nextExercise_ stays null and callers have to test
    // it.
    if (!standalone_)
        nextExercise_ = new kit::Button(
            this, nextAt.x(), nextAt.y(), QStringLiteral("Next Exercise"), 12, {}, [this] { CloseAndHandOn(); },
            nextExplanation);
    AddCloseButton(closeAt, closeExplanation);
}

void ExerciseWindow::AddCloseButton(QPoint at, const QString &explanation)
{
    close_ = new kit::Button(
        this, at.x(), at.y(), QStringLiteral("Close"), 12, {}, [this] { CloseFromButton(); }, explanation);
}

void ExerciseWindow::CloseFromButton()
{
    if (closed_) return;
    // The chain is ended before the closing steps, so they already run with no sequence in
    // progress.
    if (!standalone_) EndExerciseSequence(store_);
    Finish();
}

void ExerciseWindow::CloseAndHandOn()
{
    if (closed_) return;
    // The next exercise starts only after this one has released its resources and written its
    // history.
    Finish();
    RunNextExercise(store_);
}

void ExerciseWindow::CloseQuietly()
{
    if (closed_) return;
    Finish();
}

void ExerciseWindow::Finish()
{
    // Set first, so that a second close request arriving during the steps below returns at once.
    closed_ = true;
    CloseCompanions();
    SetMainEnabled(true);
    hide();
    // In a chain, the completed-words check and the main window's refresh are not done here.
    if (standalone_) {
        StoreReport(store_, CheckCompletedWords(store_, wordFileId_));
        RefreshMain();
    }
    SyncStudyHistory(store_);
    ReleaseExercise();
    Dispose();
}

}  // namespace exercises
