/*
 * Rasterises shapes, lines, gradients and text into an array of straight-alpha pixels. The shape
 * methods reduce to a bounding box and an inside test, which the first FillShape samples to get a
 * coverage; that coverage and the shade's colour then go to Blend. Text and pasted canvases reach
 * Blend directly. Blend clips to the canvas, so callers may draw past its edges, and later calls
 * land on top of earlier ones. Darken stands apart: it rewrites the colours in place and leaves
 * alpha alone.
 */
#include "interface/Canvas.h"

#include <algorithm>
#include <cmath>

#include "interface/TextFace.h"

std::uint32_t Argb(int a, int r, int g, int b)
{
    auto c = [](int v) {
        // Without the clamp a value such as 300 would spill bits into the neighbouring channel.
        return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
    };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// Interpolates alpha along with the colour channels, so mixing towards a transparent colour also
// fades. Halves round up: black to white at t = 0.5 gives 127.5, stored as 128.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float a = static_cast<float>(from >> shift & 0xFF);
        float b = static_cast<float>(to >> shift & 0xFF);
        out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

std::uint32_t WithAlpha(std::uint32_t argb, int alpha)
{
    return (argb & 0x00FFFFFFu) | static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}

Canvas::Canvas(int width, int height, std::uint32_t fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), fill)
{}

void Canvas::Blend(int x, int y, std::uint32_t argb, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = static_cast<float>(argb >> 24) / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    std::uint32_t& d = pixels_[y * width_ + x];
    float da = static_cast<float>(d >> 24) / 255.0f;
    // Source-over for straight alpha. Opaque red at coverage 0.5 over an empty pixel gives oa =
    // 0.5 and is stored as full red with alpha 128.
    float oa = sa + da * (1 - sa);
    std::uint32_t out = static_cast<std::uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        float sc = static_cast<float>(argb >> shift & 0xFF);
        float dc = static_cast<float>(d >> shift & 0xFF);
        // Dividing by oa takes the alpha weighting out again; without it, soft edges over
        // transparent pixels would turn dark.
        float oc = oa > 0 ? (sc * sa + dc * da * (1 - sa)) / oa : 0;
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(oc), 0L, 255L)) << shift;
    }
    d = out;
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const Inside& inside, const Shade& shade)
{
    // The box is rounded outwards to whole pixels, then cut to the canvas. A box wholly outside
    // leaves an empty range and draws nothing.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
            // The shade is asked once per touched pixel, at its centre, which on an edge may lie
            // outside the shape, so shade functions must cope with points slightly beyond it.
            // Eight hits out of 16 give coverage 0.5.
            if (hits) Blend(x, y, shade(x + 0.5f, y + 0.5f), hits / 16.0f);
        }
    }
}

void Canvas::FillShape(float x0, float y0, float x1, float y1, const Inside& inside, std::uint32_t argb)
{
    FillShape(
        x0, y0, x1, y1, inside, [argb](float, float) { return argb; });
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, std::uint32_t argb)
{
    // The half-open test lets rectangles that share an edge meet without claiming a sample twice.
    FillShape(
        x0, y0, x1, y1, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, argb);
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t argb)
{
    auto inside = [=](float x, float y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        // The nearest point of the rectangle shrunk by radius. Along the straight sides the
        // distance to it stays within radius, so just the corners are cut. The radius must not
        // exceed half of either side, since std::clamp needs its low bound below or equal to its
        // high one.
        float cx = std::clamp(x, x0 + radius, x1 - radius);
        float cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    FillShape(x0, y0, x1, y1, inside, argb);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, std::uint32_t argb)
{
    auto inside = [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    };
    FillShape(cx - rx, cy - ry, cx + rx, cy + ry, inside, argb);
}

void Canvas::FillPolygon(const std::vector<float>& xy, std::uint32_t argb)
{
    // Three points, six numbers, are the least that enclose an area.
    if (xy.size() < 6) return;
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        std::size_t n = xy.size() / 2;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Even-odd rule: an edge counts when it crosses the sample's row to the right of the
            // sample. The first condition fails for horizontal edges, which also keeps yj - yi
            // from being zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    FillShape(x0, y0, x1, y1, inside, argb);
}

void Canvas::StrokeLine(float x0, float y0, float x1, float y1, float width, std::uint32_t argb)
{
    float r = width / 2;
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    auto inside = [=](float x, float y) {
        // Clamping t to the segment is what makes the ends round. A line from (0, 0) to (20, 0) of
        // width 10 holds (23, 0), 3 from the end, but not (26, 0). A line of no length becomes a
        // dot.
        float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0;
        float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= r * r;
    };
    FillShape(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, inside, argb);
}

void Canvas::StrokeRect(float x0, float y0, float x1, float y1, float width, std::uint32_t argb)
{
    auto inside = [=](float x, float y) {
        bool outer = x >= x0 && x < x1 && y >= y0 && y < y1;
        // The border grows inwards from the given rectangle. Once width reaches half a side, the
        // inner part is empty and the rectangle is filled solid.
        bool inner = x >= x0 + width && x < x1 - width && y >= y0 + width && y < y1 - width;
        return outer && !inner;
    };
    FillShape(x0, y0, x1, y1, inside, argb);
}

void Canvas::FillGradient(float x0, float y0, float x1, float y1, std::uint32_t top, std::uint32_t bottom)
{
    // The divisor is held at 1 or more, so a flat rectangle cannot divide by zero.
    FillShape(
        x0, y0, x1, y1, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
        [&](float, float y) { return Mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); });
}

void Canvas::DrawText(const TextFace& face, float pixelHeight, float x, float y, const std::string& text,
                      std::uint32_t argb, int align)
{
    float width = face.Measure(pixelHeight, text);
    if (align == 1)
        x -= width / 2;
    else if (align == 2)
        x -= width;
    // The glyph's 0 to 255 value serves as coverage, so text is clipped and blended as shapes are
    // and keeps the alpha of argb.
    face.Render(pixelHeight, x, y, text, [&](int px, int py, unsigned char a) { Blend(px, py, argb, a / 255.0f); });
}

void Canvas::Paste(const Canvas& other, int x, int y)
{
    for (int sy = 0; sy < other.height_; ++sy)
        for (int sx = 0; sx < other.width_; ++sx)
            Blend(x + sx, y + sy, other.At(sx, sy));
}

void Canvas::Darken(const std::function<float(float x, float y)>& amount)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint32_t& p = pixels_[y * width_ + x];
            // The clamp means a negative amount cannot brighten. An amount of 0.25 turns a channel
            // of 200 into 150.
            float k = 1.0f - std::clamp(amount(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            std::uint32_t out = p & 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8)
                out |= static_cast<std::uint32_t>(std::lround((p >> shift & 0xFF) * k)) << shift;
            p = out;
        }
}
