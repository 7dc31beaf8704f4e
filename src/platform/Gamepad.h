#pragma once

#include <cstdint>

namespace platform {

enum class GamepadButton { A, B, Start, Shoulder };
inline constexpr int kGamepadButtonCount = 4;

// The first game controller as read once per frame: the left stick's axes (-1 to 1, right and
// down positive, no dead zone applied) and the buttons the game uses, held or pressed since the
// previous read, so a quick press is never lost.
struct GamepadState {
    bool connected = false;
    float leftX = 0.0f, leftY = 0.0f;
    bool buttons[kGamepadButtonCount] = {false, false, false, false};

    bool Down(GamepadButton button) const { return buttons[static_cast<int>(button)]; }
};

// Controller input gathered between two reads of the game, as the mouse's accumulator does.
class GamepadAccumulator {
public:
    void SetConnected(bool connected);
    // The raw axis value of the controller API (-32768 to 32767).
    void SetLeftAxis(bool vertical, std::int16_t value);
    void SetButton(GamepadButton button, bool down);
    GamepadState Take();

private:
    GamepadState held_;
    bool pressedSinceTake_[kGamepadButtonCount] = {false, false, false, false};
};

} // namespace platform
