#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TextFace;

// A picture drawn by code: straight (not premultiplied) 0xAARRGGBB pixels, row by row from
// the top. Shapes are anti-aliased by sampling each pixel 4 x 4 times.
class Canvas {
public:
    using Inside = std::function<bool(float x, float y)>;
    using Shade = std::function<std::uint32_t(float x, float y)>;

    Canvas(int width, int height, std::uint32_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::vector<std::uint32_t>& Pixels() { return pixels_; }
    std::uint32_t At(int x, int y) const { return pixels_[y * width_ + x]; }
    void Set(int x, int y, std::uint32_t argb) { pixels_[y * width_ + x] = argb; }

    // Blends `argb` over the pixel, its alpha scaled by coverage (0..1).
    void Blend(int x, int y, std::uint32_t argb, float coverage = 1.0f);
    // Fills the shape within the box [x0, x1) x [y0, y1), coloured per sample point.
    void FillShape(float x0, float y0, float x1, float y1, const Inside& inside, const Shade& shade);
    void FillShape(float x0, float y0, float x1, float y1, const Inside& inside, std::uint32_t argb);

    void FillRect(float x0, float y0, float x1, float y1, std::uint32_t argb);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t argb);
    void FillEllipse(float cx, float cy, float rx, float ry, std::uint32_t argb);
    void FillPolygon(const std::vector<float>& xy, std::uint32_t argb);
    // A line with round ends.
    void StrokeLine(float x0, float y0, float x1, float y1, float width, std::uint32_t argb);
    void StrokeRect(float x0, float y0, float x1, float y1, float width, std::uint32_t argb);
    // Vertical gradient over the rectangle.
    void FillGradient(float x0, float y0, float x1, float y1, std::uint32_t top, std::uint32_t bottom);

    // Draws text with its baseline at y; align: 0 left at x, 1 centred on x, 2 right at x.
    void DrawText(const TextFace& face, float pixelHeight, float x, float y, const std::string& text,
                  std::uint32_t argb, int align = 0);
    // Blends another canvas over this one with its top-left corner at (x, y).
    void Paste(const Canvas& other, int x, int y);
    // Multiplies every pixel's colour by (1 - amount) towards black where `amount` says.
    void Darken(const std::function<float(float x, float y)>& amount);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

// Colour helpers: 0xAARRGGBB.
std::uint32_t Argb(int a, int r, int g, int b);
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float t);
std::uint32_t WithAlpha(std::uint32_t argb, int alpha);
