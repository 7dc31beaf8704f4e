#include "platform/sdl/GlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ScreenBounds.h"
#include "platform/TextLayout.h"
#include "platform/sdl/GlRenderDevice.h"

namespace platform {
namespace {

constexpr std::size_t kKeptLines = 64;

// The largest point size whose line fits the cell height.
TTF_Font* OpenAtCellHeight(const std::string& file, int cellHeight)
{
    for (int points = cellHeight; points >= 4; --points) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), points);
        if (!font) return nullptr;
        if (TTF_FontHeight(font) <= cellHeight) return font;
        TTF_CloseFont(font);
    }
    return nullptr;
}

bool IsUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
        if (extra == 99 || (extra > 0 && i + extra >= text.size())) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// The game's strings are 8-bit Windows text; plain UTF-8 is accepted as well.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& text)
{
    const SDL_Color white{255, 255, 255, 255};
    return IsUtf8(text) ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                        : TTF_RenderText_Blended(font, text.c_str(), white);
}

} // namespace

// The world carries its font: the game runs in its data directory and asks no system path.
std::string GlFont::FaceFile(const FontDescription& description)
{
    return description.weight >= 600 ? "fonts/LiberationSans-Bold.ttf" : "fonts/LiberationSans-Regular.ttf";
}

std::unique_ptr<GlFont> GlFont::Open(GlRenderDevice* device, const FontDescription& description)
{
    int cellHeight = std::abs(description.height);
    TTF_Font* font = OpenAtCellHeight(FaceFile(description), cellHeight > 0 ? cellHeight : 22);
    return std::unique_ptr<GlFont>(new GlFont(device, font, cellHeight));
}

GlFont::GlFont(GlRenderDevice* device, TTF_Font* font, std::int32_t lineHeight)
    : device_(device),
      font_(font),
      lineHeight_(lineHeight),
      context_(device->Context())
{}

GlFont::~GlFont()
{
    lines_.clear();
    if (font_ && context_->alive) TTF_CloseFont(font_);
}

std::int32_t GlFont::TextWidth(const std::string& text) const
{
    int width = 0, height = 0;
    if (IsUtf8(text))
        TTF_SizeUTF8(font_, text.c_str(), &width, &height);
    else
        TTF_SizeText(font_, text.c_str(), &width, &height);
    return width;
}

const GlTexture* GlFont::Line(const std::string& text)
{
    auto found = lines_.find(text);
    if (found != lines_.end()) {
        recent_.remove(text);
        recent_.push_front(text);
        return found->second.get();
    }
    SDL_Surface* rendered = RenderLine(font_, text);
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w],
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    auto texture =
        std::make_unique<GlTexture>(context_, static_cast<std::uint32_t>(argb->w), static_cast<std::uint32_t>(argb->h),
                                    PixelFormat::A8R8G8B8, pixels.data());
    SDL_FreeSurface(argb);
    if (recent_.size() >= kKeptLines) {
        lines_.erase(recent_.back());
        recent_.pop_back();
    }
    recent_.push_front(text);
    return (lines_[text] = std::move(texture)).get();
}

std::int32_t GlFont::DrawText(const std::string& text, Rect* rect, std::uint32_t format, std::uint32_t colour)
{
    if (!font_ || !rect || text.empty()) return 0;
    if (format & kTextCalcRect) {
        *rect = CalcTextRect(*rect, TextWidth(text), lineHeight_);
        return lineHeight_;
    }
    if (!device_->InScene()) return 0;
    const GlTexture* line = Line(text);
    if (!line) return 0;
    Rect placed = PlaceTextLine(*rect, static_cast<std::int32_t>(line->Width()),
                                static_cast<std::int32_t>(line->Height()), format);
    const std::array<Vec2, 4> corners{{{static_cast<float>(placed.left), static_cast<float>(placed.top)},
                                       {static_cast<float>(placed.right), static_cast<float>(placed.top)},
                                       {static_cast<float>(placed.left), static_cast<float>(placed.bottom)},
                                       {static_cast<float>(placed.right), static_cast<float>(placed.bottom)}}};
    const Rect clip = Intersect(*rect, ViewportRect(device_->State().viewport));
    const bool clipped = !(format & kTextNoClip);
    if (clipped && IsEmpty(clip)) return lineHeight_;
    Rect source{0, 0, static_cast<std::int32_t>(line->Width()), static_cast<std::int32_t>(line->Height())};
    device_->DrawQuad(*line, source, corners, colour, {true, kBlendSrcAlpha, kBlendInvSrcAlpha},
                      clipped ? &clip : nullptr);
    return lineHeight_;
}

} // namespace platform
