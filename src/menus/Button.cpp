/*
 * Tracks whether the cursor is over the button, swaps the image to match and passes enter, leave
 * and click to the concrete class. current_ points at one of the two owned images, or is null
 * until LoadImages succeeds, and Update and Render do nothing while it is null.
 */
#include "menus/Button.h"

#include "core/PointInRect.h"
#include "gfx/ScreenImage.h"
#include "input/Cursor.h"
#include "platform/Result.h"

Button::Button(platform::RenderDevice& device, ScreenImage& target, Cursor& cursor)
    : target_(target),
      cursor_(cursor),
      device_(device)
{}

Button::~Button() = default;

bool Button::LoadImages(const std::string& normalFile, const std::string& hoverFile)
{
    // Cleared first, because it may point into an image that the next lines destroy.
    current_ = nullptr;
    normal_ = std::make_unique<ScreenImage>(&device_);
    hover_ = std::make_unique<ScreenImage>(&device_);
    // Both are loaded, so each missing file gets its line.
    const bool normalLoaded = platform::Succeeded(normal_->Load(normalFile));
    const bool loaded = platform::Succeeded(hover_->Load(hoverFile)) && normalLoaded;
    if (!loaded) {
        normal_.reset();
        hover_.reset();
        return false;
    }
    current_ = normal_.get();
    return true;
}

void Button::SetPosition(float x, float y)
{
    x_ = x;
    y_ = y;
}

bool Button::CursorInside() const
{
    // The area takes its size from the image now shown, so a hover image of another size changes
    // it.
    const float width = static_cast<float>(current_->Info().width);
    const float height = static_cast<float>(current_->Info().height);
    const float mx = static_cast<float>(cursor_.GetX());
    const float my = static_cast<float>(cursor_.GetY());
    return game::InsideInclusive(mx, my, x_, y_, x_ + width, y_ + height);
}

void Button::Update()
{
    if (current_ == nullptr) return;
    const bool inside = CursorInside();
    if (inside && !hovered_) {
        // The hook runs before hovered_ changes: inside OnEnter, IsHovered() is still false.
        OnEnter();
        hovered_ = true;
        current_ = hover_.get();
    } else if (!inside && hovered_) {
        OnLeave();
        hovered_ = false;
        current_ = normal_.get();
    }
    if (cursor_.ButtonsChanged() && inside) OnClick();
}

int Button::Render()
{
    if (current_ != nullptr)
        target_.CopyFrom(current_, nullptr, static_cast<std::int32_t>(x_), static_cast<std::int32_t>(y_));
    return 0;
}
