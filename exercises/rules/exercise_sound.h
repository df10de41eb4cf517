#pragma once
#include "interface_sound.h"

namespace exercises {

// The interface sounds of the exercises: Wrong, Complete and Correct.
using ExerciseSound = kit::InterfaceSound;

}  // namespace exercises
