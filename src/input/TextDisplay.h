#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"

// The one line of text the game shows near the bottom of the screen (or in another rectangle),
// centred, clipped to its rectangle. At the normal size it is never wrapped; the large size the
// player may choose has a bigger font, a thicker outline and nearly the screen's width, and
// breaks a line too long for it at the space that best halves it.
class TextDisplay {
public:
    static constexpr platform::Rect kRect{70, 650, 995, 750};
    static constexpr std::uint32_t kOutlineColour = 0xFF101010u;
    // Copies of the line drawn in the outline colour before the line itself.
    static constexpr std::size_t kOutlineCopies = 10;
    static constexpr platform::Rect kLargeRect{16, 632, 1008, 766};

    explicit TextDisplay(platform::RenderDevice* device, platform::Rect rect = kRect);
    ~TextDisplay();
    TextDisplay(const TextDisplay&) = delete;
    TextDisplay& operator=(const TextDisplay&) = delete;

    // Always opaque; each component taken as its low 8 bits.
    void SetColour(std::int32_t red, std::int32_t green, std::int32_t blue);
    void SetText(const std::string& text);
    // Only the game's own line grows: rectangles given by others stay as they were asked.
    void SetLarge(bool large);
    bool IsLarge() const { return large_; }
    // The text as drawn: one line, or two at the large size when one would not fit.
    std::vector<std::string> Lines() const;
    // Where each of Lines() is drawn.
    platform::Rect LineRect(std::size_t line) const;
    const std::string& GetText() const { return text_; }
    std::uint32_t GetColour() const { return colour_; }
    // Borrowed by scripts that draw their own text (at the normal size, whatever the line's:
    // their rectangles are made for it, and the pointer stays good); null when it could not be made.
    platform::Font* GetFont() const { return font_.get(); }
    // The font the line is drawn with now.
    platform::Font* LineFont() const { return large_ ? largeFont_.get() : font_.get(); }
    // kFail when the line is empty (nothing drawn).
    platform::Result Render();

private:
    void DrawLine(const std::string& line, platform::Rect rect);
    std::int32_t Width(const std::string& text) const;

    std::unique_ptr<platform::Font> font_;
    // Made when first asked for, then kept.
    std::unique_ptr<platform::Font> largeFont_;
    platform::RenderDevice* device_;
    platform::Rect rect_;
    platform::Rect normalRect_;
    bool large_ = false;
    std::string text_;
    std::uint32_t colour_ = 0xFFFFFFFFu;
};
