#pragma once
// The program's interface sounds, named for what they mark. Each value is the number of the
// sound's file "res/<n>.wav"; only the player turns it into that number.

namespace kit {

enum class InterfaceSound {
    Wrong = 0,     // a wrong answer in an exercise
    Message = 0,   // a message box is shown: the wrong answer's file
    Complete = 1,  // an exercise is complete; the flash-card player ends
    Press = 2,     // a sounding button is pressed
    Click = 6,     // a sounding button is released over itself
    Correct = 7,   // a correct answer that does not complete the exercise
};

}  // namespace kit
