/*
 * Paints the flat pictures of the control panel straight onto a canvas the caller has already
 * sized. PaintPanelArt compares the recipe's paint name with a fixed list and passes the canvas to
 * one painter, which lays its shapes down from back to front, so the order of calls is the
 * stacking order. The painters keep no state between calls and share only the colours and two
 * small helpers. Some coordinates follow the canvas size while others are fixed pixels, so a
 * changed picture size can move one part and not its neighbour.
 */
#include "interface/PanelPainter.h"

#include <cmath>

#include "interface/Canvas.h"
#include "interface/TextFace.h"

namespace {

// Argb takes alpha first, then red, green and blue; 255 is opaque.
const std::uint32_t kInk = Argb(255, 20, 18, 16);
const std::uint32_t kSteel = Argb(255, 64, 70, 76);
const std::uint32_t kSteelLight = Argb(255, 120, 128, 134);
const std::uint32_t kAmber = Argb(255, 250, 196, 70);

// One rivet on each corner of the given box. The light disc is smaller and sits half a pixel up
// and left of the dark one, which leaves a thicker rim at the lower right, as if lit from the
// upper left.
void Rivets(Canvas& c, float x0, float y0, float x1, float y1)
{
    for (float x : {x0, x1})
        for (float y : {y0, y1}) {
            c.FillEllipse(x, y, 3.5f, 3.5f, kInk);
            c.FillEllipse(x - 0.5f, y - 0.5f, 2.5f, 2.5f, kSteelLight);
        }
}

void MetalPlate(Canvas& c, float x0, float y0, float x1, float y1, std::uint32_t top, std::uint32_t bottom)
{
    c.FillGradient(x0, y0, x1, y1, top, bottom);
    c.StrokeRect(x0, y0, x1, y1, 2, kInk);
    // The one-pixel highlight starts 2 pixels in, the width given to the outline, so it has to
    // change along with that width.
    c.FillRect(x0 + 2, y0 + 2, x1 - 2, y0 + 3, Argb(120, 255, 255, 255));
}

void Panel(Canvas& c, const TextFace&)
{
    int w = c.Width(), h = c.Height();
    // The grip strip that stays visible at rest (the top 18 rows).
    c.FillGradient(0, 0, w, 18, Argb(235, 110, 96, 60), Argb(235, 60, 52, 34));
    // Dashes 14 pixels wide at a step of 24 leave gaps of 10.
    for (int x = 8; x < w; x += 24)
        c.FillRect(x, 6, x + 14, 8, Argb(200, 30, 26, 18));
    c.FillRect(w / 2 - 40, 4, w / 2 + 40, 14, Argb(255, 70, 62, 40));
    // The points are a flat list of x, y pairs and y grows downwards, so this triangle points up.
    c.FillPolygon({w / 2.0f - 10, 12, w / 2.0f + 10, 12, w / 2.0f, 5}, kAmber);
    c.FillGradient(0, 18, w, h, Argb(225, 40, 44, 48), Argb(240, 16, 18, 20));
    c.FillRect(0, 18, w, 20, Argb(255, 20, 18, 16));
    // Five square wells of 120 pixels at a pitch of 128, at fixed places whatever the canvas
    // width: the first spans x 104 to 224, the last 616 to 736, and all span y 54 to 174.
    for (int i = 0; i < 5; ++i) {
        float x = 100 + 128.0f * i;
        c.FillRoundRect(x + 4, 50 + 4, x + 124, 50 + 124, 10, Argb(160, 8, 10, 12));
        c.StrokeRect(x + 4, 54, x + 124, 174, 1.5f, Argb(180, 100, 110, 116));
    }
    c.FillRect(730, 26, 732, h - 8, Argb(200, 90, 96, 100));
    Rivets(c, 12, 30, w - 12, h - 12);
}

// Hover changes colours only. The shapes and the label keep their places, so both states of a
// button line up pixel for pixel.
void Button(Canvas& c, const ArtRecipe& recipe, const TextFace& face)
{
    int w = c.Width(), h = c.Height();
    std::uint32_t top = recipe.hover ? Argb(255, 150, 110, 40) : Argb(255, 90, 96, 102);
    std::uint32_t bottom = recipe.hover ? Argb(255, 90, 60, 16) : Argb(255, 44, 48, 52);
    c.FillRect(0, 0, w, h, Argb(255, 24, 26, 28));
    c.FillRoundRect(1, 1, w - 1, h - 1, 6, kInk);
    // The blend factor is y / h over the whole canvas, not over the inset face: on a button 40
    // rows high the face starts near 3/40 and ends near 37/40.
    c.FillShape(
        3, 3, w - 3, h - 3, [&](float x, float y) { return x >= 3 && x < w - 3 && y >= 3 && y < h - 3; },
        [&](float, float y) { return Mix(top, bottom, y / h); });
    // Text size and position are fractions of the height, so the label scales with the button: 40
    // rows give size 22 at y 27.2.
    c.DrawText(face, h * 0.55f, w / 2.0f, h * 0.68f, recipe.label,
               recipe.hover ? Argb(255, 255, 240, 200) : Argb(255, 225, 225, 220), 1);
}

void Slot(Canvas& c, const TextFace& face)
{
    int w = c.Width(), h = c.Height();
    c.FillRect(0, 0, w, h, Argb(255, 14, 16, 18));
    MetalPlate(c, 0, 0, w, h, Argb(255, 70, 76, 82), Argb(255, 34, 38, 42));
    // The screen leaves 14 pixels at the top and sides and 44 at the bottom, where the second
    // caption goes.
    c.FillGradient(14, 14, w - 14, h - 44, Argb(255, 40, 70, 60), Argb(255, 12, 30, 26));
    // One darkened row in every four makes scan lines. They come before the frame and the
    // captions, which therefore stay unstriped.
    for (int y = 16; y < h - 44; y += 4)
        c.FillRect(14, y, w - 14, y + 1, Argb(60, 0, 0, 0));
    c.StrokeRect(14, 14, w - 14, h - 44, 2, kInk);
    c.DrawText(face, 22, w / 2.0f, (h - 44) / 2.0f + 22, "SAVED GAME", Argb(255, 140, 240, 190), 1);
    c.DrawText(face, 18, w / 2.0f, h - 16.0f, "Korvath colony log", Argb(255, 210, 200, 170), 1);
    Rivets(c, 7, 7, w - 7, h - 7);
}

void Tint(Canvas& c)
{
    int w = c.Width(), h = c.Height();
    // Red, strongest at the edges: the alarm pulse the script fades in and out.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Offsets from the centre are scaled to -1..1 on both axes, so the glow follows the
            // picture's proportions. Dividing by the square root of 2 brings the distance to about
            // 1 in the corners: alpha is about 110 in the centre, 182 halfway along an edge and
            // 255 in a corner.
            float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy) / 1.4142f;
            c.Set(x, y, Argb(static_cast<int>(110 + 145 * d * d), 255, 20, 10));
        }
}

void Caret(Canvas& c)
{
    c.FillRect(0, 0, c.Width(), c.Height(), Argb(255, 250, 230, 160));
}

// Four dotted arcs around the canvas's top left corner, with radii 14, 26, 38 and 50 and alpha
// falling from 230 to 110. The canvas size plays no part: the outermost dots reach about 52 pixels
// right and down.
void Waves(Canvas& c)
{
    int w = c.Width(), h = c.Height();
    for (int i = 0; i < 4; ++i) {
        float r = 14.0f + i * 12;
        for (int k = -12; k <= 12; ++k) {
            // The arc is centred on 45 degrees and reaches 0.6 radians to either side. Even at
            // radius 50 the dots are only 2.5 pixels apart and 5.2 wide, so they merge into a
            // stroke.
            float a = 0.7853f + k * 0.05f;
            c.FillEllipse(std::cos(a) * r, std::sin(a) * r, 2.6f, 2.6f, Argb(230 - i * 40, 140, 230, 255));
        }
    }
    (void)w;
    (void)h;
}

void GridCell(Canvas& c)
{
    int w = c.Width(), h = c.Height();
    c.FillRect(0, 0, w, h, Argb(255, 20, 22, 24));
    c.FillRoundRect(4, 4, w - 4, h - 4, 8, Argb(255, 40, 12, 10));
    c.FillShape(
        8, 8, w - 8, h - 8, [&](float x, float y) { return x >= 8 && x < w - 8 && y >= 8 && y < h - 8; },
        [&](float x, float y) {
            // Offsets are fractions of the canvas, at most a half, hence the doubling: the factor
            // is 0 in the centre and, on a 64-pixel cell, 0.75 at the middle of the face's edge.
            float dx = (x - w / 2.0f) / w, dy = (y - h / 2.0f) / h;
            return Mix(Argb(255, 255, 90, 60), Argb(255, 120, 20, 10), std::sqrt(dx * dx + dy * dy) * 2);
        });
}

void Light(Canvas& c)
{
    // The game copies the light without blending, so it is a square lamp plate on the post.
    int w = c.Width(), h = c.Height();
    // Opaque fills cover the corners as well, since a copy without blending would show whatever
    // lies there.
    c.FillRect(0, 0, w, h, Argb(255, 96, 102, 112));
    c.FillGradient(1, 1, w - 1, h - 1, Argb(255, 186, 192, 202), Argb(255, 140, 146, 156));
    c.FillEllipse(w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 2, kInk);
    c.FillEllipse(w / 2.0f, h / 2.0f, w / 2.0f - 4, h / 2.0f - 4, Argb(255, 90, 255, 130));
    c.FillEllipse(w * 0.4f, h * 0.4f, w / 6.0f, h / 6.0f, Argb(200, 230, 255, 230));
}

void Pointer(Canvas& c)
{
    int w = c.Width(), h = c.Height();
    c.FillPolygon({w / 2.0f, 0, w - 1.0f, h - 1.0f, 0, h - 1.0f}, kInk);
    // The smaller amber triangle leaves the dark one visible as an outline; the rest of the canvas
    // is not touched.
    c.FillPolygon({w / 2.0f, 5, w - 6.0f, h - 4.0f, 6, h - 4.0f}, kAmber);
}

void Heading(Canvas& c, const ArtRecipe& recipe, const TextFace& face)
{
    int w = c.Width(), h = c.Height();
    c.FillGradient(0, 0, w, h, Argb(200, 60, 0, 0), Argb(120, 20, 0, 0));
    c.FillRect(0, h - 3, w, h, Argb(255, 200, 30, 20));
    c.DrawText(face, 26, 30, h * 0.66f, recipe.label, Argb(255, 255, 220, 200));
    // The game writes the seconds in black into (791, 17)-(993, 47): a pale plate keeps them legible.
    c.FillRoundRect(784, 10, 1000, 54, 7, Argb(255, 200, 30, 20));
    // This leaves 4 pixels around the area of the seconds on every side. Both plates are at fixed
    // places, so they need a canvas at least 1000 wide and 54 high to show whole.
    c.FillRoundRect(787, 13, 997, 51, 5, Argb(255, 236, 226, 208));
}

} // namespace

bool PaintPanelArt(const ArtRecipe& recipe, const TextFace& face, Canvas& canvas)
{
    const std::string& p = recipe.paint;
    // Names must match exactly, case included. A new painter needs its own branch here; an
    // unmatched name returns false with the canvas untouched.
    if (p == "panel")
        Panel(canvas, face);
    else if (p == "button")
        Button(canvas, recipe, face);
    else if (p == "slot")
        Slot(canvas, face);
    else if (p == "tint")
        Tint(canvas);
    else if (p == "caret")
        Caret(canvas);
    else if (p == "waves")
        Waves(canvas);
    else if (p == "grid-cell")
        GridCell(canvas);
    else if (p == "light")
        Light(canvas);
    else if (p == "pointer-arrow")
        Pointer(canvas);
    else if (p == "heading")
        Heading(canvas, recipe, face);
    else
        return false;
    return true;
}
