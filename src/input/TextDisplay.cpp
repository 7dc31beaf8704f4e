#include "input/TextDisplay.h"

TextDisplay::TextDisplay(platform::RenderDevice* device, platform::Rect rect)
    : rect_(rect)
{
    if (!device) return;
    platform::FontDescription description;
    description.height = 22;
    description.width = 10;
    description.weight = 400;
    description.face = "Arial";
    font_ = device->CreateFont(description);
}

TextDisplay::~TextDisplay() = default;

void TextDisplay::SetColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    auto low8 = [](std::int32_t v) {
        return static_cast<std::uint32_t>(v) & 0xFFu;
    };
    colour_ = 0xFF000000u | low8(red) << 16 | low8(green) << 8 | low8(blue);
}

void TextDisplay::SetText(const std::string& text)
{
    text_ = text;
}

platform::Result TextDisplay::Render()
{
    if (text_.empty()) return platform::kFail;
    if (font_) {
        DrawOutline();
        platform::Rect rect = rect_;
        font_->DrawText(text_, &rect, platform::kTextCentre, colour_);
    }
    return platform::kOk;
}

void TextDisplay::DrawOutline()
{
    // A line must read over a lit floor as well as over the dark: a dark ring two pixels wide
    // around every letter, the same whatever the line's colour.
    constexpr int kOffsets[kOutlineCopies][2] = {{-2, 0}, {2, 0},  {0, -2}, {0, 2}, {-1, -1},
                                                 {1, -1}, {-1, 1}, {1, 1},  {1, 2}, {2, 1}};
    for (const auto& [dx, dy] : kOffsets) {
        platform::Rect rect{rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
        font_->DrawText(text_, &rect, platform::kTextCentre, kOutlineColour);
    }
}
