#pragma once

#include <cstdint>
#include <string>

#include "platform/Font.h"

namespace platform {

class HeadlessRenderDevice;

// Fixed metrics: every character is the description's width wide (half the height when the
// width is 0) and a line is the cell height tall. Draws are logged on the device.
class HeadlessFont final : public Font {
public:
    HeadlessFont(HeadlessRenderDevice* device, const FontDescription& description);
    std::int32_t DrawText(const std::string& text, Rect* rect, std::uint32_t format, std::uint32_t colour) override;

    std::int32_t TextWidth(const std::string& text) const;
    std::int32_t LineHeight() const { return lineHeight_; }

private:
    HeadlessRenderDevice* device_;
    std::int32_t characterWidth_;
    std::int32_t lineHeight_;
};

} // namespace platform
