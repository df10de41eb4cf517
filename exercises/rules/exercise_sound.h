#pragma once

namespace exercises {

// The interface sounds of the exercises; each value is the number of its file "res/<n>.wav".
enum class ExerciseSound { Wrong = 0, Complete = 1, Correct = 7 };

}  // namespace exercises
