/*
 * Merges mouse and gamepad into one position and one set of buttons, and passes the chosen image
 * to the device's cursor. Update does the merging once per frame: it reads the mouse into state_,
 * adds the pad's motion and buttons to it, hides spent presses, then compares with the previous
 * buttons and moves the position. The images live in kinds_, and current_ points at the one in
 * use, which also decides how far the position may go.
 */
#include "input/Cursor.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kButtonDownBit = 0x80;
constexpr int kButtonCount = 4;
// The two upper corner arrows are 128 pixels wide and tall; they stay fully on screen.
constexpr std::int32_t kCornerArrowMargin = 128;

bool IsUpperCornerArrow(std::int32_t id)
{
    return id == 1 || id == 2;
}

} // namespace

Cursor::Cursor(platform::RenderDevice& device, platform::Platform& input, [[maybe_unused]] bool exclusive)
    : device_(device),
      input_(input),
      // The platform's mouse is always exclusive to the focused window (relative mode), which
      // is the mode the game asks for; the flag changes nothing.
      mouse_(input.CreateMouse()),
      displayMode_(device.GetDisplayMode())
{}

Cursor::~Cursor() = default;

bool Cursor::IsButtonDown(int index) const
{
    if (index < 0 || index >= kButtonCount) return false;
    return (state_.buttons[index] & kButtonDownBit) != 0;
}

platform::Result Cursor::Update()
{
    // Taken after masking, so a spent press that is still held, and its later release, count as no
    // change.
    bool previous[kButtonCount];
    for (int i = 0; i < kButtonCount; ++i)
        previous[i] = IsButtonDown(i);
    moved_ = false;

    if (!mouse_) return platform::kFail;
    mouse_->Acquire();
    platform::Result result = mouse_->Poll();
    if (platform::Failed(result)) return result;
    // Read into a local first, so a failed read leaves the last good buttons in state_.
    platform::MouseState read;
    result = mouse_->GetState(&read);
    if (platform::Failed(result)) return result;
    state_ = read;
    // The pad adds to the fresh mouse state, so it must come after the read; masking comes last so
    // that it also hides a spent press held on the pad.
    ReadGamepad();
    MaskSpentPresses();

    buttonsChanged_ = false;
    for (int i = 0; i < kButtonCount; ++i)
        if (IsButtonDown(i) != previous[i]) buttonsChanged_ = true;

    const std::int32_t oldX = x_;
    const std::int32_t oldY = y_;
    x_ += state_.dx;
    y_ += state_.dy;
    ClampPosition();
    moved_ = x_ != oldX || y_ != oldY;
    return result;
}

void Cursor::SpendPress(int index)
{
    if (index < 0 || index >= kButtonCount || !IsButtonDown(index)) return;
    spent_[static_cast<std::size_t>(index)] = true;
    state_.buttons[index] &= static_cast<std::uint8_t>(~kButtonDownBit);
}

// A spent mark outlives the read that replaces state_: while the button is held it is cleared
// again each time, and the first read that finds it up drops the mark, so the next press counts.
void Cursor::MaskSpentPresses()
{
    for (int i = 0; i < kButtonCount; ++i) {
        bool& spent = spent_[static_cast<std::size_t>(i)];
        if (!spent) continue;
        if (IsButtonDown(i))
            state_.buttons[i] &= static_cast<std::uint8_t>(~kButtonDownBit);
        else
            spent = false;
    }
}

void Cursor::ReadGamepad()
{
    previousPad_ = pad_;
    pad_ = input_.ReadGamepad();
    const GamepadPointer::Motion motion = pointer_.Move(pad_, platform::PlatformNowMs());
    // Stick and mouse add up: 3 pixels from one and 2 from the other move the cursor by 5.
    state_.dx += motion.dx;
    state_.dy += motion.dy;
    if (pad_.Down(platform::GamepadButton::A)) state_.buttons[0] |= kButtonDownBit;
    if (pad_.Down(platform::GamepadButton::B)) state_.buttons[1] |= kButtonDownBit;
}

void Cursor::MoveTo(std::int32_t x, std::int32_t y)
{
    // Keeps a movement already seen by Update in the same frame.
    moved_ = moved_ || x != x_ || y != y_;
    x_ = x;
    y_ = y;
    ClampPosition();
}

void Cursor::ClampPosition()
{
    const auto width = static_cast<std::int32_t>(displayMode_.width);
    const auto height = static_cast<std::int32_t>(displayMode_.height);
    // AddKind changes the image but not kindId_, so the image's own id decides; kindId_ serves
    // only while no image is registered.
    const bool corner = IsUpperCornerArrow(current_ ? current_->Id() : kindId_);
    const std::int32_t maxX = corner ? width - kCornerArrowMargin : width;
    const std::int32_t maxY = corner ? height - kCornerArrowMargin : height;
    // The lower limit is applied last: on a screen narrower than the margin maxX is negative and x
    // still ends at 0.
    x_ = std::max(std::min(x_, maxX), 0);
    y_ = std::max(std::min(y_, maxY), 0);
}

platform::Result Cursor::AddKind(const std::string& file, std::int32_t hotSpotX, std::int32_t hotSpotY, std::int32_t id)
{
    auto image = std::make_unique<CursorImage>(&device_);
    const platform::Result result = image->Load(file);
    if (platform::Failed(result)) return result;
    image->Set(id, hotSpotX, hotSpotY);
    // The vector holds pointers, so its growth does not move the image current_ refers to.
    current_ = image.get();
    kinds_.push_back(std::move(image));
    return ApplyKind();
}

bool Cursor::SetKind(std::int32_t id)
{
    // With duplicate ids the first one registered wins. True means the kind was found; the
    // device's answer to the new image is not passed on.
    for (const auto& kind : kinds_) {
        if (kind->Id() == id) {
            kindId_ = id;
            current_ = kind.get();
            ApplyKind();
            return true;
        }
    }
    return false;
}

platform::Result Cursor::ApplyKind()
{
    if (!current_) return platform::kFail;
    return device_.SetCursorProperties(static_cast<std::uint32_t>(current_->HotSpotX()),
                                       static_cast<std::uint32_t>(current_->HotSpotY()), current_->Surface());
}

// Goes to the device alone; x_ and y_ stay as they were, unlike with MoveTo.
void Cursor::SetPosition(std::int32_t x, std::int32_t y)
{
    device_.SetCursorPosition(x, y);
}

void Cursor::Show(bool shown)
{
    shown_ = shown;
    device_.ShowCursor(shown);
}
