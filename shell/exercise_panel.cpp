/*
 * Lays out the exercise buttons and the check box for leaving out completed words, and starts what
 * is pressed. The Specs table drives it: a button's index leads to its row, from which Press
 * either starts one exercise through the table or hands over to the sequence. The panel is built
 * disabled and waits for EnableExercisePanel(true).
 */
#include "exercise_panel.h"

#include "button.h"
#include "check_box.h"
#include "frame_window.h"
#include "instructions_panel.h"
#include "learning_list.h"
#include "option_slots.h"
#include "options.h"
#include "store.h"

#include <optional>

namespace {

// One button's text, place, help topic and lamp colour, with the exercise it starts.
struct ButtonSpec {
    const char *caption;
    int x, y;
    const char *tooltip;
    int topic;
    QColor lamp;
    std::optional<Exercise> exercise;  // none: the chain
};

// A row's position is the index given to Press and Startable, and buttons_ keeps the same order.
// Reordering rows moves nothing on screen, since x and y belong to the row.
const ButtonSpec Specs[ExercisePanel::ButtonCount] = {
    {"Memoras", 144, 15, "Start Vocabulary Memoras", 7, QColor(210, 210, 210), Exercise::Memoras},
    {"Review Words", 12, 15, "Review words in wordfile", 21, QColor(210, 210, 210), Exercise::Review},
    {"MultiChoice German", 12, 52, "Start MultiChoice German Exercise", 8, QColor(210, 120, 120),
     Exercise::MultichoiceGerman},
    {"MultiChoice English", 12, 82, "Start MultiChoice English Exercise", 9, QColor(120, 210, 120),
     Exercise::MultichoiceEnglish},
    {"MultiChoice Listening", 12, 112, "Start MultiChoice Listening Exercise", 10, QColor(120, 120, 210),
     Exercise::MultichoiceListening},
    {"Connect Exercise", 12, 142, "Start Connect Exercise Exercise", 11, QColor(255, 146, 76), Exercise::Connect},
    {"Spelling/Typing Exercise", 12, 172, "Start Spelling/Typing Exercise", 12, QColor(178, 234, 234),
     Exercise::Spelling},
    {"Exercises to Complete List", 12, 209, "Start Exercises to Complete the Learning List", 13, QColor(210, 210, 210),
     std::nullopt},
};

constexpr int ExcludeTopic = 14;

}  // namespace

ExercisePanel::ExercisePanel(Store &store, QWidget *owner, kit::InstructionsPanel *instructions,
                             const ExerciseTable &table, ExerciseSequence &sequence,
                             std::function<std::int32_t()> selectedList)
    : store_(store), table_(table), sequence_(sequence), selectedList_(std::move(selectedList))
{
    frame_ = new kit::FrameWindow(owner, 300, 50, 260, 269, QString(), {}, {});
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonSpec &s = Specs[i];
        // The lambda captures i by value, so each button keeps its own index after the loop.
        auto *button = new kit::Button(
            frame_, s.x, s.y, QString::fromLatin1(s.caption), 12, {}, [this, i] { Press(i); },
            QString::fromLatin1(s.tooltip), s.topic, s.lamp);
        button->SetAlternateSkin(true);
        button->AttachInstructions(instructions);
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    // The stored option sets the starting value only; ticking the box changes the member and
    // writes nothing back to the store.
    excludeCompleted_ = GetOption(store_, OptionSlot::ExcludeCompletedDefault) != 0;
    exclude_ = new kit::CheckBox(
        frame_, nullptr, QStringLiteral("Exclude completed words"), 15, 239, 1400, 0, excludeCompleted_,
        [this](int, bool checked) { excludeCompleted_ = checked; }, 0);
    exclude_->SetLinedBackground(false);
    exclude_->SetInstructionTopic(ExcludeTopic);
    exclude_->AttachInstructions(instructions);
    EnableExercisePanel(false);
}

ExercisePanel::~ExercisePanel() = default;

bool ExercisePanel::Startable(int index) const
{
    const auto &exercise = Specs[index].exercise;
    if (exercise) return table_.Has(*exercise);
    // The chain needs every one of its exercises.
    for (const Exercise step : ChainSteps)
        if (!table_.Has(step)) return false;
    return true;
}

void ExercisePanel::EnableExercisePanel(bool on)
{
    enabled_ = on;
    // A button whose exercise is not in the table stays disabled even when the panel is switched
    // on.
    for (int i = 0; i < ButtonCount; ++i) buttons_[static_cast<std::size_t>(i)]->Enable(on && Startable(i));
    exclude_->Enable(on);
}

void ExercisePanel::SetExercisePanelAvailable(bool on)
{
    // Availability is kept apart from enabling: enabled_ is not touched here.
    frame_->SetActive(on ? 1 : 0);
    for (kit::Button *button : buttons_) button->SetAvailable(on);
    exclude_->Fade(!on);
}

void ExercisePanel::Press(int index)
{
    const std::int32_t list = selectedList_();
    // A negative list number starts nothing. Startable is tested again here, so starting does not
    // depend on the button's state alone.
    if (list < 0 || !Startable(index)) return;
    const auto &exercise = Specs[index].exercise;
    if (exercise) {
        table_.Start(*exercise, list, excludeCompleted_, true);
        return;
    }
    // The chain starts nothing on an empty learning list: say why instead of doing nothing.
    if (WindowIsEmpty(store_, list)) ShowListPassedMessage(store_);
    // Called for an empty list too, after the message. Unlike a single exercise, the chain is not
    // handed excludeCompleted_.
    sequence_.RunNextExercise(store_, list);
}
