/*
 * Builds a window whose controls write straight into the caller's options record, so each click
 * takes effect at once and there is no cancel. The record must outlive the window. One slot holds
 * the open window, and a second open request is ignored while it is filled. The done button closes
 * the window first and then runs the caller's callback, while any other way of closing leaves the
 * callback out.
 */
#include "multichoice_options_window.h"

#include "button.h"
#include "check_box.h"
#include "frame_box.h"
#include "kit_env.h"
#include "multichoice_kind.h"
#include "number_stepper.h"
#include "option_slots.h"
#include "text_displays.h"
#include "text_fit.h"
#include "saved_offset.h"

#include <QDebug>
#include <QPointer>

#include <climits>

namespace exercises {

namespace {

QPointer<MultichoiceOptionsWindow> &TheWindow()
{
    static QPointer<MultichoiceOptionsWindow> window;
    return window;
}

// Kinds other than 1 and 2 get the listening caption.
QString CaptionText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Multichoice (German) Options");
    case 2: return QStringLiteral("Multichoice (English) Options");
    default: break;
    }
    return QStringLiteral("Multichoice (Listening) Options");
}

}  // namespace

MultichoiceOptionsWindow::MultichoiceOptionsWindow(Store &store, QWidget *exerciseWindow, MultichoiceOptions *record,
                                                   int kind, std::function<void()> onDone)
    : PopupWindow(kit::MainWindow(), QStringLiteral("MCOW"), CaptionText(kind), Width, Height, StaysOnTop),
      store_(store), record_(record), onDone_(std::move(onDone))
{
    SetPlacement(views::SavedOffset(store_, exerciseWindow, OptionSlot::MultichoiceOptionsOffset, true));
    BuildControls(kind);
    qDebug("pmcoPointer->bolExerciseAlone = %d\n", record_->bolExerciseAlone);
}

void MultichoiceOptionsWindow::BuildControls(int kind)
{
    new kit::FrameBox(this, 20, 40, 280, 101, QStringLiteral("General Options"));
    // The click handler uses autoprogress_, which is created just below with this control as its
    // parent. It works because the lambda captures this and reads the pointer only when clicked.
    autoprogressText_ = new kit::MultiTextControl(
        this, 34, 64, 250, 34,
        {{QPoint(20, 0), QStringLiteral("Autoprogress to next word and allow a")},
         {QPoint(20, 18), QStringLiteral("delay of")},
         {QPoint(107, 18), QStringLiteral("seconds between words.")}},
        // The sentence acts as the check box's caption.
        [this](int event, int) { autoprogress_->Simulate(event); }, 0);
    autoprogress_ = new kit::CheckBox(
        autoprogressText_, nullptr, {}, 0, 0, -1, 0, record_->bolAutoprogress != 0,
        [this](int, bool on) { record_->bolAutoprogress = on ? 1 : 0; }, 0);
    // The stepper sits inside the sentence, in the gap between "delay of" at x 20 and "seconds
    // between words." at x 107: it spans 68 to 103.
    delay_ = new kit::NumberStepper(autoprogressText_, 68, 16, 35, 17, record_->intAutoprogressDelay, 0, INT_MAX, 100,
                                    kit::FormatSecondsTenths);
    playRecording_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Play recording for each new word."), 34, 108, -1, 0,
        record_->bolPlayRecording != 0, [this](int, bool on) { record_->bolPlayRecording = on ? 1 : 0; }, 0);
    // The English-shown exercise plays no recording of its own.
    if (kind == 2) playRecording_->Enable(false);

    new kit::FrameBox(this, 20, 158, 280, 127, QStringLiteral("Multichoice Words Options"));
    choicesText_ =
        new kit::MultiTextControl(this, 40, 182, 256, 52,  // clear of the frame's border
                                  {{QPoint(0, 0), QStringLiteral("Of the four incorrect word choices, randomly")},
                                   {QPoint(0, 18), QStringLiteral("chose")},
                                   {QPoint(73, 18), QStringLiteral("from the current list and chose")},
                                   {QPoint(0, 36), QStringLiteral("the remainder from any other lists.")}},
                                  {}, 0);
    // The range 0 to 4 matches the four incorrect choices. A value of 3 takes three from the
    // current list and leaves one for the other lists.
    choices_ = new kit::NumberStepper(choicesText_, 38, 16, 30, 17, record_->intChoicesFromCurrentList, 0, 4);
    // Ticking this box disables the split between lists, since with list members only there is no
    // remainder to take from elsewhere.
    alone_ = new kit::CheckBox(
        this, nullptr,
        QStringLiteral("Use only List member Words as incorrect choices (ONLY applies to current List)."), 40, 244, 254,
        0, record_->bolExerciseAlone != 0,  // clear of the frame's border
        [this](int, bool on) {
            record_->bolExerciseAlone = on ? 1 : 0;
            EnableChoices(!on);
        },
        0);
    // The callback is copied to a local first because closing disposes of this window, and pumping
    // messages may delete it along with onDone_. After Close the lambda must not touch members.
    // Pumping also lets pending events be handled before the exercise takes the options over.
    done_ = new kit::Button(
        this, 235, 380, QStringLiteral(" Done "), 12, {},
        [this] {
            const auto done = onDone_;
            Close();
            kit::PumpMessages();
            if (done) done();
        },
        QStringLiteral("Close"));
    new kit::FrameBox(this, 20, 302, 280, 67, QStringLiteral("Multichoice Exercise Mode:"));
    training_ = new kit::RadioButton(
        this, nullptr, QStringLiteral("Training Mode (Repeat incorrect answers)"), 32, 323, 260,
        record_->bolTrainingMode != 0, true, [this](int, int) { SelectMode(true); }, 0);
    test_ = new kit::RadioButton(
        this, nullptr, QStringLiteral("Test Mode"), 32, 341, 260, record_->bolTrainingMode == 0, true,
        [this](int, int) { SelectMode(false); }, 0);
    // Brings the choice controls in line with the stored option at opening; it must come after
    // choicesText_ and choices_ are created.
    EnableChoices(record_->bolExerciseAlone == 0);
}

void MultichoiceOptionsWindow::EnableChoices(bool on)
{
    choicesEnabled_ = on;
    choicesText_->Enable(on);
    choices_->Enable(on);
}

// Sets the record and both radio buttons from one flag, so that exactly one button is selected and
// it agrees with the record.
void MultichoiceOptionsWindow::SelectMode(bool training)
{
    record_->bolTrainingMode = training ? 1 : 0;
    training_->SetSelected(training);
    test_->SetSelected(!training);
}

void MultichoiceOptionsWindow::Close()
{
    // A repeated close, such as the exercise closing while this window is already on its way out,
    // must not dispose of it twice.
    if (IsClosing()) return;
    Dispose();
}

void OpenMultichoiceOptions(Store &store, QWidget *exerciseWindow, MultichoiceOptions *record, int kind,
                            std::function<void()> onDone)
{
    // The request is dropped completely, so the window already open keeps its own record and
    // callback.
    if (TheWindow()) return;
    auto *window = new MultichoiceOptionsWindow(store, exerciseWindow, record, kind, std::move(onDone));
    TheWindow() = window;
    window->MoveToPlace();
    window->show();
    window->raise();
}

void CloseMultichoiceOptions()
{
    // The slot is cleared here without waiting for the object to be deleted, so a new options
    // window can be opened straight away.
    if (TheWindow()) TheWindow()->Close();
    TheWindow() = nullptr;
}

MultichoiceOptionsWindow *OpenOptionsWindow()
{
    return TheWindow().data();
}

}  // namespace exercises
