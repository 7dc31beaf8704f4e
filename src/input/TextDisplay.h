#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"

// The one line of text the game shows near the bottom of the screen (or in another rectangle),
// centred, clipped to its rectangle, never wrapped.
class TextDisplay {
public:
    static constexpr platform::Rect kRect{70, 650, 995, 750};
    static constexpr std::uint32_t kOutlineColour = 0xFF101010u;
    // Copies of the line drawn in the outline colour before the line itself.
    static constexpr std::size_t kOutlineCopies = 10;

    explicit TextDisplay(platform::RenderDevice* device, platform::Rect rect = kRect);
    ~TextDisplay();
    TextDisplay(const TextDisplay&) = delete;
    TextDisplay& operator=(const TextDisplay&) = delete;

    // Always opaque; each component taken as its low 8 bits.
    void SetColour(std::int32_t red, std::int32_t green, std::int32_t blue);
    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    std::uint32_t GetColour() const { return colour_; }
    // Borrowed by scripts that draw their own text; null when the font could not be made.
    platform::Font* GetFont() const { return font_.get(); }
    // kFail when the line is empty (nothing drawn).
    platform::Result Render();

private:
    void DrawOutline();

    std::unique_ptr<platform::Font> font_;
    platform::Rect rect_;
    std::string text_;
    std::uint32_t colour_ = 0xFFFFFFFFu;
};
