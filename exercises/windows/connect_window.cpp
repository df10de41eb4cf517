/*
 * Runs the connect exercise by linking its engine to the widgets around it. A drop in the choice
 * area goes through Connect to the engine, and Sync then sets the group button and repaints both
 * the area and the panel. The controls exist only after Open has passed the engine's start checks,
 * so the handlers rely on Build having run.
 */
#include "connect_window.h"

#include "button.h"
#include "connect_choice_area.h"
#include "connect_info_panel.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "frame_window.h"
#include "kit_env.h"
#include "option_slots.h"
#include "single_window.h"
#include "play_sound.h"
#include "store.h"

#include <QPainter>

namespace exercises {

namespace {

// A QPointer becomes null by itself when the window is deleted, so the slot never dangles.
QPointer<ConnectWindow> &TheWindow()
{
    static QPointer<ConnectWindow> window;
    return window;
}

ExerciseWindowLook Look()
{
    return {QStringLiteral("Connect Exercise"), QStringLiteral("Connect Exercise"), 580, 431,
            OptionSlot::ConnectOffset};
}

}  // namespace

void StartConnect(Store &store, std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    StartSingleWindow(store, TheWindow(), wordFileId, excludeCompleted, standalone);
}

ConnectWindow *ConnectWindow::Current()
{
    return CurrentWindow(TheWindow());
}

ConnectWindow::ConnectWindow(Store &store, std::int32_t wordFileId, bool standalone)
    : ExerciseWindow(store, Look(), wordFileId, standalone), engine_(store_, {PlayExerciseSound})
{}

ConnectWindow::~ConnectWindow() = default;

bool ConnectWindow::Open(bool excludeCompleted)
{
    // On failure nothing has been built or shown, and the control pointers are still null.
    if (!engine_.Start(WordFileId(), excludeCompleted, Standalone())) return false;
    Build();
    ShowPlaced();
    return true;
}

void ConnectWindow::Build()
{
    frame_ = new kit::FrameWindow(this, 30, 50, 520, 220);
    // The callbacks capture this and read info_ only when they run, which lets the area be created
    // before the panel.
    area_ = new ConnectChoiceArea(
        frame_, engine_,
        {[this](int start, int target) { Connect(start, target); },
         [this](int row) { sound::PlayWordSoundInBackground(DataRoot(store_), engine_.LeftWord(row)); },
         [this] { info_->update(); }});
    nextGroup_ = new kit::Button(
        this, 418, 286, QStringLiteral("Next Word Group"), 12, {}, [this] { NextWordGroup(); },
        QStringLiteral("Click to go to the Next Word Group"));
    info_ = new ConnectInfoPanel(this, engine_);
    AddClosingButtons(QPoint(441, 362), QStringLiteral("Go to the next selected Exercise."), QPoint(483, 392),
                      QStringLiteral("Exit the Connect Exercise"));
    // The rows come from the engine's current group, so the engine must have started; Sync in turn
    // needs all the controls created above.
    area_->SetUpRows();
    Sync();
}

void ConnectWindow::Connect(int start, int target)
{
    // Both states are read before the engine changes them, so blinking starts only on the step
    // from open to complete, not again on a later drop.
    const bool groupWasOpen = !engine_.NextGroupEnabled(), runWasOpen = !engine_.AllGroupsDone();
    engine_.ConnectItems(start, target);
    Sync();
    // The button that leads on blinks once the group, or the whole run, is complete.
    if (groupWasOpen && engine_.NextGroupEnabled()) nextGroup_->Blink(true);
    if (runWasOpen && engine_.AllGroupsDone() && NextExerciseButton()) NextExerciseButton()->Blink(true);
}

void ConnectWindow::NextWordGroup()
{
    nextGroup_->Blink(false);
    engine_.NextWordGroup();
    // The rows have to be taken again after the engine has moved on, or the area would keep the
    // old group's texts and hit rectangles.
    area_->SetUpRows();
    Sync();
}

void ConnectWindow::Sync()
{
    nextGroup_->Enable(engine_.NextGroupEnabled());
    area_->update();
    info_->update();
}

void ConnectWindow::PaintContent(QPainter &p)
{
    kit::DrawStyledText(p, 33, 34, QStringLiteral("Connect matching Words and Meanings:"), 12, 2, true);
}

}  // namespace exercises
