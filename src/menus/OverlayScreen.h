#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Rect.h"
#include "sequence/GameServices.h"

class ScreenFader;
class RectangleFrame;

// A screen drawn over the frozen frame, dimmed: the options, the hints, the dialogue log. The
// game opens it, gives it the mouse and the keys while it is open, and takes them back when it
// closes (its Back, or Escape).
class OverlayScreen {
public:
    // The menu room's own: a golden title over a dark shadow, pale lines, grey asides.
    static constexpr std::uint32_t kTitleColour = 0xFFFFE08Au;
    static constexpr std::uint32_t kShadowColour = 0xFF050505u;
    static constexpr std::uint32_t kLineColour = 0xFFC8F0DCu;
    static constexpr std::uint32_t kHoverColour = 0xFFFFE8A0u;
    static constexpr std::uint32_t kQuietColour = 0xFFA8A8A0u;
    static constexpr std::uint32_t kEdgeColour = 0xFF5A5040u;
    static constexpr platform::Rect kBackArea{432, 672, 592, 712};

    explicit OverlayScreen(const GameServices& services);
    virtual ~OverlayScreen();
    OverlayScreen(const OverlayScreen&) = delete;
    OverlayScreen& operator=(const OverlayScreen&) = delete;

    void Open();
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    // Every frame while open: Back closes; the rest is the screen's own.
    void Update();
    // Escape closes; true for every key (nothing behind the screen gets one).
    bool OnKeyDown(int key);
    void Render();

protected:
    const GameServices& Services() const { return services_; }
    // Made fresh by every Open.
    virtual void OnOpen() {}
    virtual void HandleMouse() = 0;
    virtual void OnKey(int) {}
    virtual void Draw() = 0;
    virtual std::string Title() const = 0;
    // The grey line under the title.
    virtual std::string Subtitle() const { return {}; }

    // A new left press inside the rectangle this frame.
    bool Clicked(const platform::Rect& rect) const;
    bool Hovered(const platform::Rect& rect) const;
    void Text(const std::string& text, platform::Rect rect, std::uint32_t format, std::uint32_t colour) const;
    // For long lines: a smaller face.
    void SmallText(const std::string& text, platform::Rect rect, std::uint32_t format, std::uint32_t colour) const;
    void Frame(const platform::Rect& rect, std::uint32_t colour = kHoverColour) const;

private:
    const GameServices& services_;
    std::unique_ptr<ScreenFader> dim_;
    std::unique_ptr<RectangleFrame> frame_;
    std::unique_ptr<platform::Font> font_;
    std::unique_ptr<platform::Font> titleFont_;
    std::unique_ptr<platform::Font> smallFont_;
    bool open_ = false;
};
