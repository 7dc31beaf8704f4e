#pragma once

#include <memory>
#include <string>

namespace platform {
class RenderDevice;
}
class Cursor;
class ScreenImage;

// A screen rectangle drawn from its normal image, or its hover image while the cursor is over
// it, that tells its concrete class when the cursor enters, leaves or clicks.
class Button {
public:
    // The device, the back buffer (the drawing target) and the cursor are borrowed.
    Button(platform::RenderDevice& device, ScreenImage& target, Cursor& cursor);
    virtual ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // False when either image could not be made; the button then neither reacts nor draws.
    bool LoadImages(const std::string& normalFile, const std::string& hoverFile);
    void SetPosition(float x, float y);
    // Hover and click handling for this frame's cursor.
    void Update();
    int Render();
    // The button does not look at this itself: its owner neither updates nor draws a disabled one.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    bool IsHovered() const { return hovered_; }

protected:
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnClick() = 0;

private:
    bool CursorInside() const;

    std::unique_ptr<ScreenImage> normal_;
    std::unique_ptr<ScreenImage> hover_;
    ScreenImage* current_ = nullptr;
    ScreenImage& target_;
    Cursor& cursor_;
    platform::RenderDevice& device_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    bool hovered_ = false;
    bool enabled_ = true;
};
