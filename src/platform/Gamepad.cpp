/*
 * Gathers controller events into a held state and a latch of presses per button; Take merges the
 * two and clears the latch, so a press already released still shows in one read.
 */
#include "platform/Gamepad.h"

namespace platform {

void GamepadAccumulator::SetConnected(bool connected)
{
    if (connected) {
        held_.connected = true;
        return;
    }
    // A controller pulled out mid-press must not leave the cursor drifting or a button down.
    held_ = GamepadState{};
    for (bool& pressed : pressedSinceTake_)
        pressed = false;
}

void GamepadAccumulator::SetLeftAxis(bool vertical, std::int16_t value)
{
    // Each sign has its own divisor so both ends are exact: -32768 gives -1 and 32767 gives 1.
    const float scaled = value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
    (vertical ? held_.leftY : held_.leftX) = scaled;
}

void GamepadAccumulator::SetButton(GamepadButton button, bool down)
{
    const int index = static_cast<int>(button);
    held_.buttons[index] = down;
    if (down) pressedSinceTake_[index] = true;
}

GamepadState GamepadAccumulator::Take()
{
    GamepadState state = held_;
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        state.buttons[i] = state.buttons[i] || pressedSinceTake_[i];
        pressedSinceTake_[i] = false;
    }
    return state;
}

} // namespace platform
