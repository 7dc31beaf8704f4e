/*
 * Measures text with fixed widths and logs draws instead of rendering them. DrawText either
 * reports the text's size through the caller's rect or places the line, clips it and appends a
 * record to the device's log.
 */
#include "platform/headless/HeadlessFont.h"

#include <cstdlib>

#include "platform/TextLayout.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace platform {

HeadlessFont::HeadlessFont(HeadlessRenderDevice* device, const FontDescription& description)
    : device_(device),
      lineHeight_(std::abs(description.height))
{
    // Set in the body because lineHeight_ is declared after characterWidth_ and would not be ready
    // in the initializer list. Height -16 with width 0 gives characters 8 wide.
    characterWidth_ = description.width ? static_cast<std::int32_t>(description.width) : lineHeight_ / 2;
}

std::int32_t HeadlessFont::TextWidth(const std::string& text) const
{
    return static_cast<std::int32_t>(text.size()) * characterWidth_;
}

std::int32_t HeadlessFont::DrawText(const std::string& text, Rect* rect, std::uint32_t format, std::uint32_t colour)
{
    if (!rect || text.empty()) return 0;
    // Measuring comes before the scene check, so it works outside a scene and logs nothing.
    if (format & kTextCalcRect) {
        *rect = CalcTextRect(*rect, TextWidth(text), lineHeight_);
        return lineHeight_;
    }
    if (!device_->InScene()) return 0;
    Rect placed = PlaceTextLine(*rect, TextWidth(text), lineHeight_, format);
    TextDrawRecord record;
    record.order = device_->MutableDraws().TakeOrder();
    record.font = this;
    record.text = text;
    record.rect = *rect;
    record.format = format;
    record.colour = colour;
    record.drawn = (format & kTextNoClip) ? placed : Intersect(placed, *rect);
    device_->MutableDraws().texts.push_back(std::move(record));
    return lineHeight_;
}

} // namespace platform
