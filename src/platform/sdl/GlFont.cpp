/*
 * Draws single lines of text as textured quads, rendering each distinct string once with SDL_ttf
 * and keeping the result. Open picks a face, first the world's and then the system's, and returns
 * a font object even when neither works; DrawText then draws nothing and returns 0. DrawText
 * either measures or draws: for drawing it takes the texture from Line, places it in the rectangle
 * and hands the quad to the device. Lines are cached in white under their text alone, so one
 * texture serves every colour and position.
 */
#include "platform/sdl/GlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/ScreenBounds.h"
#include "platform/TextLayout.h"
#include "platform/sdl/GlRenderDevice.h"

namespace platform {
namespace {

// The 65th distinct line pushes out the one drawn longest ago.
constexpr std::size_t kKeptLines = 64;

// The largest point size whose line fits the cell height.
TTF_Font* OpenAtCellHeight(const std::string& file, int cellHeight)
{
    // Going down from the cell height, the first size that fits is the largest. A height below 4
    // never enters the loop and gives null.
    for (int points = cellHeight; points >= 4; --points) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), points);
        // A file that fails to open at one size is not tried at the others.
        if (!font) return nullptr;
        if (TTF_FontHeight(font) <= cellHeight) return font;
        TTF_CloseFont(font);
    }
    return nullptr;
}

// Checks the byte pattern only: each lead byte announces how many continuation bytes must follow.
// Windows text ending in the single byte 0xE9 looks like the start of a three-byte sequence, runs
// past the end and is refused, so it takes the 8-bit path. Pure ASCII and the empty string pass.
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
    // White leaves the colour to the draw call, where the quad's colour tints it.
    const SDL_Color white{255, 255, 255, 255};
    return IsUtf8(text) ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                        : TTF_RenderText_Blended(font, text.c_str(), white);
}

// A damaged face file can open and yet draw every letter blank: the text would vanish without
// a word. A probe line must leave ink.
bool DrawsLetters(TTF_Font* font)
{
    SDL_Surface* rendered = RenderLine(font, "Ag");
    SDL_Surface* argb = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed render needs no branch of its own.
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    bool ink = false;
    for (int y = 0; y < argb->h && !ink; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::size_t>(y) * argb->pitch);
        ink = std::any_of(row, row + argb->w, [](std::uint32_t pixel) { return (pixel >> 24) != 0; });
    }
    SDL_FreeSurface(argb);
    return ink;
}

// The face of a file that gives letters, or null with the reason.
TTF_Font* OpenUsableFace(const std::string& file, int cellHeight, std::string* problem)
{
    // The font library would wait on a FIFO for ever.
    if (*problem = NotARegularFile(file); !problem->empty()) return nullptr;
    TTF_Font* font = OpenAtCellHeight(file, cellHeight);
    if (!font) {
        *problem = std::string("cannot be read as a font (") + TTF_GetError() + ")";
    } else if (!DrawsLetters(font)) {
        TTF_CloseFont(font);
        font = nullptr;
        *problem = "draws no letters (the file is damaged)";
    }
    // The caller owns the face and must close it. `problem` is empty exactly when a face is
    // returned.
    return font;
}

} // namespace

// The world carries its font: the game runs in its data directory and asks no system path.
std::string GlFont::FaceFile(const FontDescription& description)
{
    // Only two faces exist: weight 500 gives the regular one, 700 the bold one.
    return description.weight >= 600 ? "fonts/LiberationSans-Bold.ttf" : "fonts/LiberationSans-Regular.ttf";
}

// The same faces as a Debian system installs them: the player still reads the game's lines when
// the world's copy is damaged.
std::string GlFont::SystemFaceFile(const FontDescription& description)
{
    return "/usr/share/fonts/truetype/liberation/" + std::filesystem::path(FaceFile(description)).filename().string();
}

std::unique_ptr<GlFont> GlFont::Open(GlRenderDevice* device, const FontDescription& description, std::string* problem)
{
    // The sign of the height is dropped, so -16 and 16 ask for the same cell.
    const int cellHeight = std::abs(description.height);
    const int points = cellHeight > 0 ? cellHeight : 22;
    TTF_Font* font = OpenUsableFace(FaceFile(description), points, problem);
    if (!font) {
        // The second attempt gets its own string, as writing to `problem` would erase why the
        // first one failed. A non-empty `problem` therefore does not mean the font is unusable: it
        // is also set when the system's copy stands in.
        std::string systemProblem;
        font = OpenUsableFace(SystemFaceFile(description), points, &systemProblem);
        *problem += font ? "; the text is drawn with the system's copy, " + SystemFaceFile(description)
                         : ", nor can the system's copy be used, so no text is drawn (rebuild the world)";
    }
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
    // The face is closed only while the context lives, since a font may outlive it.
    if (font_ && context_->alive) TTF_CloseFont(font_);
}

// Needs an open face; DrawText checks that before calling. The encoding test matches RenderLine's,
// so a line is measured as it is drawn.
std::int32_t GlFont::TextWidth(const std::string& text) const
{
    int width = 0, height = 0;
    if (IsUtf8(text))
        TTF_SizeUTF8(font_, text.c_str(), &width, &height);
    else
        TTF_SizeText(font_, text.c_str(), &width, &height);
    return width;
}

// `lines_` owns the textures and `recent_` lists the same keys, latest use first; both must change
// together. The returned pointer belongs to the cache and lasts until its line is pushed out, so
// use it at once.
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
    // Room is made only after the new texture exists, so a failed render costs no kept line. The
    // map entry goes first because its key is read from the back of the list.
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
    // Measuring changes only the rectangle and works outside a scene, unlike drawing.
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
    // Text is cut to both its rectangle and the viewport; with kTextNoClip neither limit is passed
    // on.
    const Rect clip = Intersect(*rect, ViewportRect(device_->State().viewport));
    const bool clipped = !(format & kTextNoClip);
    // A line clipped away entirely still returns its height, as a drawn one does; 0 is for calls
    // that could not draw.
    if (clipped && IsEmpty(clip)) return lineHeight_;
    Rect source{0, 0, static_cast<std::int32_t>(line->Width()), static_cast<std::int32_t>(line->Height())};
    // The blend factors are given here, so the text does not depend on the blend state the game
    // has set.
    device_->DrawQuad(*line, source, corners, colour, {true, kBlendSrcAlpha, kBlendInvSrcAlpha},
                      clipped ? &clip : nullptr);
    return lineHeight_;
}

} // namespace platform
