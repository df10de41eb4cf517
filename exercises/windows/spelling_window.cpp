/*
 * Joins a SpellingEngine to the controls of one exercise window. Keys, buttons, check boxes and
 * the autoprogress timer each change the engine and then call Sync, which copies its state back to
 * the controls. The engine drives the timer through callbacks, and the timer's end takes the same
 * path as the Next button. Open must start the engine before the controls are built, since they
 * read their first values from it. Focus is handed back to the on-screen keyboard after clicks and
 * on activation.
 */
#include "spelling_window.h"

#include "button.h"
#include "check_box.h"
#include "keyboard.h"
#include "kit_env.h"
#include "multichoice_text.h"
#include "option_slots.h"
#include "single_window.h"
#include "spelling_panels.h"
#include "store.h"
#include "text_displays.h"

#include <QEvent>

namespace exercises {

namespace {

// A QPointer turns null by itself when the window is destroyed, so no closing code has to clear
// it.
QPointer<SpellingWindow> &TheWindow()
{
    static QPointer<SpellingWindow> window;
    return window;
}

ExerciseWindowLook Look()
{
    return {QStringLiteral("SpellingExercise_"),
            QStringLiteral("Spelling/Typing Exercise"),
            460,
            583,
            OptionSlot::SpellingOffset,
            true};
}

}  // namespace

void StartSpelling(Store &store, std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    StartSingleWindow(store, TheWindow(), wordFileId, excludeCompleted, standalone);
}

SpellingWindow *SpellingWindow::Current()
{
    return CurrentWindow(TheWindow());
}

// The callbacks use autoprogress_, which is declared after engine_ and so is constructed later and
// destroyed earlier. They must therefore not be called from the engine's own constructor or
// destructor.
SpellingWindow::SpellingWindow(Store &store, std::int32_t wordFileId, bool standalone)
    : ExerciseWindow(store, Look(), wordFileId, standalone),
      engine_(store_, {PlayExerciseSound, [] { kit::Beep(); }, [this](int ms) { autoprogress_.start(ms); },
                       [this] { autoprogress_.stop(); }})
{
    // One start leads to one NextWord; a repeating timer would go on skipping words.
    autoprogress_.setSingleShot(true);
    connect(&autoprogress_, &QTimer::timeout, this, [this] { NextWord(); });
}

// Defined here and not in the header because keyboard_ is a unique_ptr to a type the header only
// forward-declares; deleting it needs the full class from keyboard.h.
SpellingWindow::~SpellingWindow() = default;

bool SpellingWindow::Open(bool excludeCompleted)
{
    // On a failed start the function returns before Build, so the control pointers are still null
    // and Sync must not be called.
    if (!engine_.Start(WordFileId(), excludeCompleted, Standalone())) return false;
    Build();
    ShowPlaced();
    FocusKeyBoard();
    return true;
}

void SpellingWindow::Build()
{
    question_ = new kit::UnicodeDisplay(this, 20, 40, 420, 60, QString(), false, 0, 10);
    feedback_ = new SpellingFeedbackLine(this, engine_);
    field_ = new SpellingTypingField(this, engine_, [this] { FocusKeyBoard(); });
    showAnswer_ = new kit::Button(
        this, 23, 202, QStringLiteral("Show Answer"), 12, {}, [this] { ShowAnswer(); },
        QStringLiteral("Click to show the answer."));
    next_ = new kit::Button(
        this, 383, 202, QStringLiteral("Next"), 12, {}, [this] { NextWord(); },
        QStringLiteral("Proceed to the next Multichoice Word."));
    keyboard_ = std::make_unique<kit::KeyBoard>(this, 20, 234, [this](char16_t c) { Key(c); });
    info_ = new SpellingInfoPanel(this, engine_);
    autoprogressBox_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Autoprogress after correct answer"), 23, 538, -1, 0, engine_.Autoprogress(),
        [this](int, bool on) {
            engine_.SetAutoprogress(on);
            Sync();
            FocusKeyBoard();
        },
        0);
    // The box states the opposite of the engine's flag: it is ticked when TrainingMode is false.
    testModeBox_ = new kit::CheckBox(
        this, nullptr, QStringLiteral("Test Mode (do not repeat incorrect words)"), 23, 554, -1, 0,
        !engine_.TrainingMode(),
        [this](int, bool on) {
            engine_.SetTestMode(on);
            Sync();
            FocusKeyBoard();
        },
        0);
    AddCloseButton(QPoint(382, 550), QStringLiteral("Close"));
    // Has to come last, as Sync dereferences nearly every control created above.
    Sync();
}

void SpellingWindow::Key(char16_t c)
{
    engine_.SpellingKey(c);
    Sync();
}

void SpellingWindow::ShowAnswer()
{
    engine_.ShowAnswer();
    Sync();
    FocusKeyBoard();
}

void SpellingWindow::NextWord()
{
    engine_.NextWord();
    Sync();
    FocusKeyBoard();
}

// Any new action that changes the engine must end here, or the window goes on showing the old
// state.
void SpellingWindow::Sync()
{
    question_->SetText(QString::fromStdU16String(OneLineMeaning(engine_.Question().MeaningText())));
    next_->Enable(engine_.NextEnabled());
    showAnswer_->Enable(engine_.ShowAnswerEnabled());
    // Enable is called only on a real change, so an ordinary keystroke leaves the keyboard
    // untouched.
    if (keyboard_->IsEnabled() != engine_.KeyboardEnabled()) keyboard_->Enable(engine_.KeyboardEnabled());
    field_->Refresh();
    feedback_->update();
    info_->update();
}

void SpellingWindow::FocusKeyBoard()
{
    // Focus and activation events can arrive before Build has made the keyboard, hence the test.
    if (keyboard_) keyboard_->SetFocus();
}

void SpellingWindow::focusInEvent(QFocusEvent *)
{
    FocusKeyBoard();
}

void SpellingWindow::changeEvent(QEvent *event)
{
    // ActivationChange is sent on losing activation as well as on gaining it; isActiveWindow picks
    // out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusKeyBoard();
    ExerciseWindow::changeEvent(event);
}

void SpellingWindow::ReleaseExercise()
{
    // Stopped first, so that a pending autoprogress cannot call NextWord on an exercise that has
    // been released.
    autoprogress_.stop();
    engine_.WriteOptions();
}

}  // namespace exercises
