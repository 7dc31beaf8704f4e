#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Font.h"
#include "platform/sdl/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class GlRenderDevice;

// Text from Liberation Sans (which has Arial's metrics) at the requested cell height, drawn
// as alpha-blended quads. Lines are rendered once and kept while they are in use.
class GlFont final : public Font {
public:
    // Always returns a font, its face read from the data directory (the working directory).
    // When that file gives no letters (missing, no file, damaged) `problem` says why, and the
    // system's copy of the face stands in; without one either, the font draws and measures
    // nothing.
    static std::unique_ptr<GlFont> Open(GlRenderDevice* device, const FontDescription& description,
                                        std::string* problem);
    // The world's face file of that weight, and the system's.
    static std::string FaceFile(const FontDescription& description);
    static std::string SystemFaceFile(const FontDescription& description);
    ~GlFont() override;

    std::int32_t DrawText(const std::string& text, Rect* rect, std::uint32_t format, std::uint32_t colour) override;

private:
    GlFont(GlRenderDevice* device, TTF_Font* font, std::int32_t lineHeight);
    const GlTexture* Line(const std::string& text);
    std::int32_t TextWidth(const std::string& text) const;

    GlRenderDevice* device_;
    TTF_Font* font_;
    std::int32_t lineHeight_;
    std::shared_ptr<GlContextLink> context_;
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> lines_;
    std::list<std::string> recent_; // most recently drawn first
};

} // namespace platform
