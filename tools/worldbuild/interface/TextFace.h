#pragma once

#include <string>
#include <vector>

// A TrueType face for text drawn into pictures (menu screens, buttons, labels).
class TextFace {
public:
    // Fails with a message naming the file when it cannot be read or parsed.
    bool Load(const std::string& path, std::string* error);

    // Width in pixels of `text` at the pixel height.
    float Measure(float pixelHeight, const std::string& text) const;
    // Coverage (0..255) of each glyph pixel; the callback gets canvas-space pixel positions.
    template <typename Plot>
    void Render(float pixelHeight, float x, float baseline, const std::string& text, Plot plot) const;

    // The raw glyph rasteriser behind Render.
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<unsigned char> coverage;
    };
    Glyph RenderGlyph(float pixelHeight, int codepoint, float subpixelX) const;
    float Advance(float pixelHeight, int codepoint, int next) const;

private:
    std::vector<unsigned char> data_;
    std::vector<unsigned char> info_; // stbtt_fontinfo kept opaque
};

template <typename Plot>
void TextFace::Render(float pixelHeight, float x, float baseline, const std::string& text, Plot plot) const
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        int ix = static_cast<int>(x);
        Glyph g = RenderGlyph(pixelHeight, c, x - ix);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (unsigned char a = g.coverage[gy * g.width + gx])
                    plot(ix + g.left + gx, static_cast<int>(baseline) + g.top + gy, a);
        x += Advance(pixelHeight, c, next);
    }
}
