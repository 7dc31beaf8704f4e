/*
 * Draws a cursor picture chosen by name. PaintCursor looks the name up among the arrow directions,
 * which share one outline turned by an angle, and then among the fixed pictures. The drawings lay
 * dark ink down first and the bright fill over it, in fixed coordinates that do not scale with the
 * canvas. An unknown name draws nothing.
 */
#include "interface/CursorPainter.h"

#include <cmath>
#include <vector>

#include "interface/Canvas.h"

namespace {

const std::uint32_t kOutline = Argb(255, 20, 16, 12);
const std::uint32_t kCursorAmber = Argb(255, 250, 196, 70);
const std::uint32_t kWhite = Argb(255, 240, 240, 232);
const std::uint32_t kHot = Argb(255, 255, 120, 40);

void OutlinedPolygon(Canvas& canvas, const std::vector<float>& xy, std::uint32_t fill, float outline)
{
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        // The stroke is centred on the edge and the fill then covers its inner half, so an outline
        // of 5 shows about 2.5 pixels outside the shape.
        canvas.StrokeLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], outline, kOutline);
    }
    canvas.FillPolygon(xy, fill);
}

// An arrow pointing along `angle` (radians, 0 = right, screen y down), centred on (64, 64).
void Arrow(Canvas& canvas, float angle, std::uint32_t fill)
{
    const float shape[] = {-30, -8, 6, -8, 6, -22, 32, 0, 6, 22, 6, 8, -30, 8};
    std::vector<float> xy;
    float c = std::cos(angle), s = std::sin(angle);
    // A plain rotation, but as y runs down the screen, positive angles turn clockwise: at pi / 2
    // the tip (32, 0) lands on (64, 96), pointing down.
    for (int i = 0; i < 14; i += 2)
        xy.insert(xy.end(), {64 + shape[i] * c - shape[i + 1] * s, 64 + shape[i] * s + shape[i + 1] * c});
    OutlinedPolygon(canvas, xy, fill, 5);
}

void Pointer(Canvas& canvas, std::uint32_t fill)
{
    std::vector<float> xy = {1, 1, 1, 30, 8, 23, 14, 36, 19, 34, 13, 21, 23, 21};
    OutlinedPolygon(canvas, xy, fill, 3);
}

void UTurn(Canvas& canvas)
{
    // A hook: down the right side, round the bottom, and an arrow head pointing up-left on
    // the left, the usual sign for "turn round".
    for (int i = 0; i <= 24; ++i) {
        // Sine is positive from 0 to pi, so the discs run from (84, 70) through the bottom to (44,
        // 70), close enough to merge into one band.
        float a = 3.14159f * i / 24;
        float x = 64 + 20 * std::cos(a), y = 70 + 20 * std::sin(a);
        canvas.FillEllipse(x, y, 10, 10, kOutline);
    }
    canvas.StrokeLine(84, 40, 84, 70, 20, kOutline);
    std::vector<float> head = {44 - 20, 64, 44 + 20, 64, 44, 34};
    OutlinedPolygon(canvas, head, kCursorAmber, 5);
    // The amber goes on after the whole dark hook is down, otherwise later ink would cut across
    // it. Discs of 6 over discs of 10 leave a rim of 4.
    for (int i = 0; i <= 24; ++i) {
        float a = 3.14159f * i / 24;
        canvas.FillEllipse(64 + 20 * std::cos(a), 70 + 20 * std::sin(a), 6, 6, kCursorAmber);
    }
    canvas.StrokeLine(84, 42, 84, 70, 12, kCursorAmber);
    // Covers the ink along the base of the arrow head, so head and bend join.
    canvas.StrokeLine(44, 62, 44, 70, 12, kCursorAmber);
}

void Magnifier(Canvas& canvas)
{
    // The handle comes first so that the lens covers its upper end.
    canvas.StrokeLine(72, 72, 98, 98, 16, kOutline);
    canvas.StrokeLine(73, 73, 96, 96, 9, Argb(255, 150, 100, 50));
    canvas.FillEllipse(56, 56, 27, 27, kOutline);
    canvas.FillEllipse(56, 56, 22, 22, kCursorAmber);
    canvas.FillEllipse(56, 56, 17, 17, Argb(200, 170, 210, 230));
    canvas.FillEllipse(49, 49, 6, 5, Argb(220, 255, 255, 255));
}

} // namespace

bool PaintCursor(const std::string& shape, Canvas& canvas)
{
    const float pi = 3.14159265f;
    struct Direction {
        const char* name;
        float angle;
    };
    static const Direction directions[] = {
        {"arrow-up-right", -pi / 4},  {"arrow-up-left", -3 * pi / 4},
        {"arrow-down-right", pi / 4}, {"arrow-down-left", 3 * pi / 4},
        {"arrow-right", 0},           {"arrow-left", pi},
        {"arrow-up", -pi / 2},
    };
    for (const Direction& d : directions)
        if (shape == d.name) {
            Arrow(canvas, d.angle, kCursorAmber);
            return true;
        }
    if (shape == "pointer")
        Pointer(canvas, kWhite);
    else if (shape == "hot")
        Pointer(canvas, kHot);
    else if (shape == "back")
        UTurn(canvas);
    else if (shape == "magnifier")
        Magnifier(canvas);
    else
        return false;
    return true;
}
