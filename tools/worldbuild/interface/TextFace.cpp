/*
 * Turns a TrueType file into text widths and glyph coverage bitmaps through stb_truetype. Load has
 * to succeed first: it keeps the file's bytes and the parser's state, and an empty info_ marks a
 * face without a font, for which widths are 0 and glyphs are empty. Text is read byte by byte,
 * each byte being one code point, so a multi-byte UTF-8 character becomes several glyphs.
 */
#include "interface/TextFace.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {
const stbtt_fontinfo* Info(const std::vector<unsigned char>& bytes)
{
    return reinterpret_cast<const stbtt_fontinfo*>(bytes.data());
}
} // namespace

bool TextFace::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    // A failed open returns before either buffer changes, so a font loaded earlier stays in use.
    if (!in) {
        *error = path + ": cannot open the font (install fonts-liberation)";
        return false;
    }
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    info_.assign(sizeof(stbtt_fontinfo), 0);
    // The parser state keeps a pointer into data_, so data_ must not be changed or reallocated
    // while info_ is in use.
    auto* info = reinterpret_cast<stbtt_fontinfo*>(info_.data());
    if (!stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        *error = path + ": not a TrueType font";
        // Clearing both buffers returns the face to its unloaded state.
        data_.clear();
        info_.clear();
        return false;
    }
    return true;
}

float TextFace::Advance(float pixelHeight, int codepoint, int next) const
{
    if (info_.empty()) return 0;
    const stbtt_fontinfo* info = Info(info_);
    float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, codepoint, &advance, &bearing);
    // A next of 0 means that no character follows, so no kerning applies. Advance and kerning are
    // both in font units and are scaled together.
    float kern = next ? static_cast<float>(stbtt_GetCodepointKernAdvance(info, codepoint, next)) : 0;
    return (advance + kern) * scale;
}

float TextFace::Measure(float pixelHeight, const std::string& text) const
{
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes from 128 up positive; a signed char would give a negative code
        // point.
        int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        width += Advance(pixelHeight, static_cast<unsigned char>(text[i]), next);
    }
    return width;
}

TextFace::Glyph TextFace::RenderGlyph(float pixelHeight, int codepoint, float subpixelX) const
{
    Glyph glyph;
    if (info_.empty()) return glyph;
    const stbtt_fontinfo* info = Info(info_);
    float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(info, codepoint, scale, scale, subpixelX, 0, &x0, &y0, &x1, &y1);
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    glyph.top = y0;
    // A space has no pixels and yields an empty glyph; its width still comes from Advance.
    if (glyph.width <= 0 || glyph.height <= 0) return Glyph{};
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
    stbtt_MakeCodepointBitmapSubpixel(info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                                      subpixelX, 0, codepoint);
    return glyph;
}
