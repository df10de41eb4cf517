/*
 * Runs the transitions of one control. Set returns true just when the value differs, so chained
 * conditions such as the one in Enter both guard the change and report it to the caller.
 */
#include "press_state.h"

#include <cstddef>

namespace kit {

int CellOf(PressState state, const StateCells &cells)
{
    return cells[static_cast<std::size_t>(state)];
}

bool PressMachine::Set(PressState state)
{
    if (state_ == state) return false;
    state_ = state;
    return true;
}

bool PressMachine::Enter()
{
    return TakesInput() && state_ == PressState::Normal && Set(PressState::Hovered);
}

bool PressMachine::Leave()
{
    if (held_ || (state_ != PressState::Hovered && state_ != PressState::Pressed)) return false;
    return Set(PressState::Normal);
}

bool PressMachine::EndHover()
{
    return state_ == PressState::Hovered && Set(PressState::Normal);
}

bool PressMachine::Press()
{
    if (!TakesInput()) return false;
    Set(PressState::Pressed);
    return true;
}

bool PressMachine::Release()
{
    if (!TakesInput()) return false;
    // Read before Set overwrites it; a release without a press still leaves the control hovered.
    const bool wasPressed = state_ == PressState::Pressed;
    Set(PressState::Hovered);
    return wasPressed;
}

bool PressMachine::EndPress()
{
    return !held_ && state_ == PressState::Pressed && Set(PressState::Hovered);
}

bool PressMachine::Enable(bool enabled)
{
    enabled_ = enabled;
    // A held control changes its look here, yet TakesInput stays false until EndHold.
    return Set(enabled ? PressState::Normal : PressState::Disabled);
}

bool PressMachine::Hold(bool disables)
{
    held_ = true;
    if (disables) enabled_ = false;
    return Set(PressState::Pressed);
}

bool PressMachine::EndHold()
{
    held_ = false;
    // Set whatever the flag was before the hold.
    enabled_ = true;
    return Set(PressState::Normal);
}

}  // namespace kit
