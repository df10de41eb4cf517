#pragma once
#include <array>

// The hover / press / hold machine every clickable control of the kit runs, free of any window.
namespace kit {

enum class PressState { Normal, Hovered, Pressed, Disabled };

// The picture (skin cell, image, frame) a control shows in each state, listed in the order
// Normal, Hovered, Pressed, Disabled.
using StateCells = std::array<int, 4>;
int CellOf(PressState state, const StateCells &cells);

// One control's state. Held means the pressed look kept until EndHold, with input ignored.
// Every operation returns whether the state changed (the control repaints then), unless it
// says otherwise.
class PressMachine {
public:
    PressState State() const { return state_; }
    bool Enabled() const { return enabled_; }
    bool Held() const { return held_; }
    bool TakesInput() const { return enabled_ && !held_; }

    bool Enter();     // Normal -> Hovered
    bool Leave();     // Hovered or Pressed -> Normal, unless held
    bool EndHover();  // Hovered -> Normal only: a press outlives the cursor
    // -> Pressed, while it takes input; returns whether the press was taken.
    bool Press();
    // -> Hovered, while it takes input; returns whether it was pressed.
    bool Release();
    // Pressed -> Hovered only, unless held; returns whether it was pressed.
    bool EndPress();
    // -> Normal or Disabled; a hold stays.
    bool Enable(bool enabled);
    // -> Pressed and held; disables also clears the enabled flag until EndHold.
    bool Hold(bool disables = false);
    // -> Normal, enabled, not held.
    bool EndHold();

private:
    bool Set(PressState state);

    PressState state_ = PressState::Normal;
    bool enabled_ = true;
    bool held_ = false;
};

}  // namespace kit
