#pragma once
// What tells the three multiple-choice exercises apart, in one table.
#include "exercise_options.h"

namespace exercises {

struct MultichoiceTraits {
    MultichoiceKind kind;
    int doneSlot;           // ExerciseDone
    int counterSlot;        // AskedCount and CorrectCount
    int choiceCountSlot;    // do-not-show slot of the choice-count messages
    int applyAloneSlot;     // the same for "Exercise Alone" when the options are applied
    int windowOffsetSlot;   // general options, offset from the main window
    const char *shortName;  // "English", "German", "Listening" in the messages
};

const MultichoiceTraits &Traits(MultichoiceKind kind);

}  // namespace exercises
