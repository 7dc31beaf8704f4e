/*
 * Draws one string centred in a rectangle, as dark shifted copies with the coloured text over
 * them. Render() gets the breaks from Lines() and the places from LineRect(), and hands both to
 * DrawLine(). Measuring and drawing go by the same size flag and LineFont(), so SetLarge() changes
 * font, outline and rectangle together.
 */
#include "input/TextDisplay.h"

#include <algorithm>

namespace {

// A dark ring around every letter, the same whatever the line's colour: a line must read over a
// lit floor as well as over the dark. Two pixels wide, three at the large size.
constexpr int kOutlineOffsets[TextDisplay::kOutlineCopies][2] = {{-2, 0}, {2, 0},  {0, -2}, {0, 2}, {-1, -1},
                                                                 {1, -1}, {-1, 1}, {1, 1},  {1, 2}, {2, 1}};
constexpr int kLargeOutlineOffsets[TextDisplay::kOutlineCopies][2] = {{-3, 0}, {3, 0},  {0, -3}, {0, 3}, {-2, -2},
                                                                      {2, -2}, {-2, 2}, {2, 2},  {1, 3}, {3, 1}};
constexpr std::int32_t kNormalHeight = 22;
constexpr std::int32_t kLargeHeight = 32;
constexpr std::int32_t kLineGap = 4;

std::unique_ptr<platform::Font> MakeFont(platform::RenderDevice* device, bool large)
{
    if (!device) return nullptr;
    platform::FontDescription description;
    description.height = large ? kLargeHeight : kNormalHeight;
    description.width = large ? 14 : 10;
    description.weight = 400;
    description.face = "Arial";
    return device->CreateFont(description);
}

} // namespace

TextDisplay::TextDisplay(platform::RenderDevice* device, platform::Rect rect)
    : font_(MakeFont(device, false)),
      device_(device),
      rect_(rect),
      normalRect_(rect)
{}

TextDisplay::~TextDisplay() = default;

void TextDisplay::SetColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    auto low8 = [](std::int32_t v) {
        // Masking wraps instead of clamping: 256 gives 0 and -1 gives 255. SetColour(255, 128, 0)
        // makes 0xFFFF8000.
        return static_cast<std::uint32_t>(v) & 0xFFu;
    };
    colour_ = 0xFF000000u | low8(red) << 16 | low8(green) << 8 | low8(blue);
}

void TextDisplay::SetText(const std::string& text)
{
    text_ = text;
}

void TextDisplay::SetLarge(bool large)
{
    if (large == large_) return;
    large_ = large;
    // Chosen from normalRect_, not from the current rect_, so switching back restores the
    // rectangle given at construction.
    rect_ = large_ && normalRect_ == kRect ? kLargeRect : normalRect_;
    // If the font cannot be made, Render() draws nothing at the large size yet still returns kOk;
    // the next switch to large tries again.
    if (large_ && !largeFont_) largeFont_ = MakeFont(device_, true);
}

std::int32_t TextDisplay::Width(const std::string& text) const
{
    platform::Font* font = LineFont();
    if (!font || text.empty()) return 0;
    platform::Rect measured{0, 0, 0, 0};
    font->DrawText(text, &measured, platform::kTextCalcRect, colour_);
    return measured.right - measured.left;
}

std::vector<std::string> TextDisplay::Lines() const
{
    const std::int32_t room = rect_.right - rect_.left;
    // Without a font Width() is 0, so the text stays whole.
    if (!large_ || text_.empty() || Width(text_) <= room) return {text_};
    // The break whose longer half is the shortest: two lines of about the same length.
    std::size_t best = std::string::npos;
    std::int32_t bestWidth = 0;
    for (std::size_t space = text_.find(' '); space != std::string::npos; space = text_.find(' ', space + 1)) {
        const std::int32_t width = std::max(Width(text_.substr(0, space)), Width(text_.substr(space + 1)));
        // Strictly less, so a tie keeps the earlier space. If characters were 10 pixels wide, "aa
        // bbb cc" would give max(20, 60) and then max(60, 20): the break stays after "aa".
        if (best == std::string::npos || width < bestWidth) {
            best = space;
            bestWidth = width;
        }
    }
    if (best == std::string::npos) return {text_};
    // The space at the break is dropped. There is one break at most, so a half may still be wider
    // than the rectangle.
    return {text_.substr(0, best), text_.substr(best + 1)};
}

platform::Rect TextDisplay::LineRect(std::size_t line) const
{
    const std::int32_t height = (large_ ? kLargeHeight : kNormalHeight) + kLineGap;
    platform::Rect rect = rect_;
    // The top moves and the bottom stays: in kLargeRect the second line starts at 632 + 36 = 668
    // and still ends at 766.
    rect.top += static_cast<std::int32_t>(line) * height;
    return rect;
}

platform::Result TextDisplay::Render()
{
    if (text_.empty()) return platform::kFail;
    if (LineFont()) {
        const std::vector<std::string> lines = Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            DrawLine(lines[i], LineRect(i));
    }
    return platform::kOk;
}

void TextDisplay::DrawLine(const std::string& line, platform::Rect rect)
{
    // Not null here: Render() checks LineFont() before it calls this.
    platform::Font* font = LineFont();
    for (const auto& [dx, dy] : large_ ? kLargeOutlineOffsets : kOutlineOffsets) {
        platform::Rect shifted{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        font->DrawText(line, &shifted, platform::kTextCentre, kOutlineColour);
    }
    font->DrawText(line, &rect, platform::kTextCentre, colour_);
}
