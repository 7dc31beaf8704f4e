#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/CursorImage.h"
#include "input/GamepadPointer.h"
#include "platform/MouseDevice.h"
#include "platform/Platform.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"

// The mouse read once per frame, turned into a clamped screen position and four buttons, and
// shown through the device's hardware cursor with the image of the current kind. A game
// controller works alongside: its left stick moves the same position, A and B are the left
// and right buttons.
class Cursor {
public:
    // Both are borrowed. A platform that cannot open its mouse leaves the cursor without one:
    // every Update fails.
    Cursor(platform::RenderDevice& device, platform::Platform& input, bool exclusive);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Reads the mouse; on failure returns its code and keeps position and buttons.
    platform::Result Update();
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    // index 0..3; 0 is the left button.
    bool IsButtonDown(int index) const;
    bool ButtonsChanged() const { return buttonsChanged_; }
    // The press was used up (it skipped a line): the button reads up until it is let go, so
    // nothing that looks later takes the same press for its own.
    void SpendPress(int index);
    bool HasMoved() const { return moved_; }
    bool IsShown() const { return shown_; }
    // The controller's buttons at the last read, and those that went down at it.
    bool GamepadButtonDown(platform::GamepadButton button) const { return pad_.Down(button); }
    bool GamepadButtonPressed(platform::GamepadButton button) const
    {
        return pad_.Down(button) && !previousPad_.Down(button);
    }
    // Puts the cursor somewhere else, as if the mouse had moved it there.
    void MoveTo(std::int32_t x, std::int32_t y);

    // Registers a kind and shows its image (the current kind id stays as it was).
    platform::Result AddKind(const std::string& file, std::int32_t hotSpotX, std::int32_t hotSpotY, std::int32_t id);
    // False, changing nothing, when no kind has that id.
    bool SetKind(std::int32_t id);
    std::int32_t GetKind() const { return kindId_; }
    platform::Result ApplyKind();
    void SetPosition(std::int32_t x, std::int32_t y);
    void Show(bool shown);

    bool HasMouseDevice() const { return mouse_ != nullptr; }
    std::size_t KindCount() const { return kinds_.size(); }
    const CursorImage* CurrentImage() const { return current_; }

private:
    void ClampPosition();
    void MaskSpentPresses();
    void ReadGamepad();

    platform::RenderDevice& device_;
    platform::Platform& input_;
    std::unique_ptr<platform::MouseDevice> mouse_;
    GamepadPointer pointer_;
    platform::GamepadState pad_;
    platform::GamepadState previousPad_;
    platform::MouseState state_;
    platform::DisplayMode displayMode_;
    std::vector<std::unique_ptr<CursorImage>> kinds_;
    CursorImage* current_ = nullptr;
    std::int32_t kindId_ = 0;
    std::int32_t x_ = 0, y_ = 0;
    bool moved_ = false;
    bool buttonsChanged_ = false;
    std::array<bool, 4> spent_{};
    bool shown_ = false;
};
