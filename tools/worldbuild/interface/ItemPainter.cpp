/*
 * Draws the inventory items, chosen by name in PaintItem. Pictures are built from back to front in
 * fixed pixel coordinates that do not scale with the canvas, with a slightly larger dark shape
 * under a coloured one serving as the outline. Can, Coil and Lit are shared building blocks, and
 * the flask and the toy cover several items by a parameter. An unknown name returns false with the
 * canvas untouched.
 */
#include "interface/ItemPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interface/Canvas.h"

namespace {

const std::uint32_t kItemInk = Argb(255, 24, 20, 18);

// A colour lit from the left: bright at u = 0.3, dark towards the edges (u in 0..1 across).
std::uint32_t Lit(std::uint32_t base, float u)
{
    // Brightness peaks at u = 0.3 and falls to 0.79 at the left edge and 0.31 at the right.
    float light = 1.15f - 1.2f * std::fabs(u - 0.3f);
    // Mixing from opaque black darkens without touching the alpha of an opaque base. Near the
    // peak, within about 0.08 of it, one bit is set in each colour channel as a highlight. Being
    // an OR, it cannot overflow: 90 becomes 122, while 170 already has the bit and stays.
    return Mix(Argb(255, 0, 0, 0), base, std::clamp(light, 0.25f, 1.0f)) | (light > 1.05f ? 0x00202020u : 0);
}

// x, y is the left end of the lid's centre line and h the height of the side, so the ellipses
// reach above y and below y + h. Ink and metal of the base and side come first, because the lid
// has to cover the top edge of the side.
void Can(Canvas& c, float x, float y, float w, float h, std::uint32_t label)
{
    float rx = w / 2, ry = w / 7;
    auto body = [&](float px, float py) {
        return px >= x && px < x + w && py >= y && py < y + h;
    };
    c.FillEllipse(x + rx, y + h, rx + 2, ry + 2, kItemInk);
    c.FillRect(x - 2, y, x + w + 2, y + h, kItemInk);
    c.FillShape(x, y, x + w, y + h, body, [&](float px, float py) {
        // The label takes the middle half of the height and bare metal shows above and below: 15.5
        // to 46.5 down a can 62 high.
        bool band = py > y + h * 0.25f && py < y + h * 0.75f;
        return Lit(band ? label : Argb(255, 170, 170, 165), (px - x) / w);
    });
    c.FillEllipse(x + rx, y + h, rx, ry, Lit(Argb(255, 150, 150, 145), 0.5f));
    c.FillEllipse(x + rx, y, rx + 2, ry + 2, kItemInk);
    c.FillEllipse(x + rx, y, rx, ry, Argb(255, 200, 200, 195));
    c.FillEllipse(x + rx, y, rx - 4, ry - 2, Argb(255, 120, 120, 115));
}

void Cans(Canvas& c)
{
    Can(c, 20, 38, 44, 62, Argb(255, 170, 40, 30));
    // Drawn second so that its outline overlaps the right edge of the first can.
    Can(c, 62, 30, 44, 70, Argb(255, 40, 90, 160));
}

void Coil(Canvas& c, float cx, float cy, float r)
{
    for (int i = 0; i < 7; ++i) {
        // Seven rings 6 pixels apart, from 18 above cy to 18 below, painted downwards so that
        // lower rings overlap upper ones.
        float oy = cy - 18 + i * 6;
        for (int k = 0; k < 64; ++k) {
            float a = 2 * 3.14159f * k / 64;
            // Flattening the circle to 0.45 of its height shows the ring from above. The lower
            // half, where the sine is positive, is the near side and gets the brighter copper.
            float x = cx + r * std::cos(a), y = oy + r * 0.45f * std::sin(a);
            c.FillEllipse(x, y, 3.2f, 3.2f,
                          Mix(Argb(255, 120, 60, 20), Argb(255, 230, 140, 70), 0.5f + 0.5f * std::sin(a)));
        }
    }
}

void Wire(Canvas& c)
{
    Coil(c, 64, 66, 34);
    c.StrokeLine(96, 70, 116, 100, 4, Argb(255, 200, 120, 60));
}

void Phone(Canvas& c)
{
    Can(c, 10, 48, 36, 48, Argb(255, 170, 40, 30));
    Can(c, 82, 48, 36, 48, Argb(255, 40, 90, 160));
    // The wire runs between the middles of the two cans, from (28, 72) to (100, 72), and sags as
    // half a sine wave to y = 98. The round ends of the 40 short strokes hide the joints.
    for (int i = 0; i < 40; ++i) {
        float t0 = i / 40.0f, t1 = (i + 1) / 40.0f;
        auto y = [](float t) {
            return 72 + 26 * std::sin(3.14159f * t);
        };
        c.StrokeLine(28 + 72 * t0, y(t0), 28 + 72 * t1, y(t1), 3, Argb(255, 210, 130, 60));
    }
}

void Teleporter(Canvas& c)
{
    // The aerial is drawn before the case, which then covers its foot.
    c.StrokeLine(84, 40, 98, 10, 5, kItemInk);
    c.StrokeLine(84, 40, 98, 10, 2.5f, Argb(255, 160, 160, 170));
    c.FillEllipse(98, 10, 6, 6, Argb(255, 120, 255, 200));
    c.FillRoundRect(30, 34, 98, 120, 12, kItemInk);
    // The inside test accepts everything, so the box itself is the shape. Its width, 62, brings x
    // into the 0 to 1 range that Lit expects.
    c.FillShape(
        33, 37, 95, 117, [](float, float) { return true; },
        [](float x, float) { return Lit(Argb(255, 90, 96, 110), (x - 33) / 62); });
    c.FillRoundRect(40, 46, 88, 78, 5, kItemInk);
    c.FillGradient(42, 48, 86, 76, Argb(255, 60, 200, 150), Argb(255, 10, 80, 60));
    for (int i = 0; i < 3; ++i)
        c.StrokeLine(46, 54 + i * 7, 46 + 12 + i * 9, 54 + i * 7, 2, Argb(255, 180, 255, 220));
    const std::uint32_t keys[] = {Argb(255, 220, 60, 50), Argb(255, 230, 200, 60), Argb(255, 70, 170, 230)};
    for (int i = 0; i < 3; ++i) {
        c.FillEllipse(48 + i * 16, 94, 6, 6, kItemInk);
        c.FillEllipse(48 + i * 16, 94, 4.5f, 4.5f, keys[i]);
    }
}

void Flask(Canvas& c, bool full)
{
    std::vector<float> outline = {52, 14, 76, 14, 76, 44, 106, 104, 100, 116, 28, 116, 22, 104, 52, 44};
    c.FillPolygon(outline, kItemInk);
    std::vector<float> glass = {56, 18, 72, 18, 72, 46, 101, 103, 97, 112, 31, 112, 27, 103, 56, 46};
    // The glass is translucent, so the ink beneath shows through and gives the empty flask its
    // dark inside.
    c.FillPolygon(glass, Argb(110, 200, 230, 240));
    if (full) {
        std::vector<float> water = {45, 66, 83, 66, 101, 103, 97, 112, 31, 112, 27, 103};
        c.FillShape(
            27, 66, 102, 113,
            [&](float x, float y) { return y >= 66 && y < 112 && std::fabs(x - 64) < 19 + (y - 66) * 0.78f; },
            [](float, float y) { return Mix(Argb(230, 90, 170, 230), Argb(240, 20, 60, 150), (y - 66) / 46); });
    }
    // The highlights and the stopper come after the water, so they lie on top in both versions.
    c.StrokeLine(60, 24, 60, 44, 3, Argb(170, 255, 255, 255));
    c.StrokeLine(58, 50, 36, 100, 3, Argb(150, 255, 255, 255));
    c.FillRect(50, 8, 78, 16, Argb(255, 140, 100, 60));
}

enum class Belly { Whole, Cut, Device };

// The same toy is drawn for the three values of belly; Cut and Device then add their details over
// the finished body.
void Teddy(Canvas& c, Belly belly)
{
    const std::uint32_t fur = Argb(255, 150, 100, 55), dark = Argb(255, 100, 62, 30);
    const std::uint32_t light = Argb(255, 205, 160, 110);
    auto blob = [&](float x, float y, float rx, float ry, std::uint32_t col) {
        // The ink rim belongs to the blob, so a later blob cuts a dark edge into those beneath it.
        // That makes the order of the calls below the depth order: limbs, body, ears, then head.
        c.FillEllipse(x, y, rx + 2, ry + 2, kItemInk);
        c.FillShape(
            x - rx, y - ry, x + rx, y + ry,
            [&](float px, float py) {
                float dx = (px - x) / rx, dy = (py - y) / ry;
                return dx * dx + dy * dy <= 1;
            },
            [&](float px, float) { return Lit(col, (px - x + rx) / (2 * rx)); });
    };
    blob(40, 106, 14, 12, fur);
    blob(88, 106, 14, 12, fur);
    blob(28, 76, 11, 17, fur);
    blob(100, 76, 11, 17, fur);
    blob(64, 82, 28, 32, fur);
    blob(64, 86, 16, 18, light);
    blob(40, 20, 11, 11, fur);
    blob(88, 20, 11, 11, fur);
    c.FillEllipse(40, 20, 5, 5, dark);
    c.FillEllipse(88, 20, 5, 5, dark);
    blob(64, 40, 27, 24, fur);
    blob(64, 50, 11, 8, light);
    c.FillEllipse(64, 46, 4, 3, kItemInk);
    c.FillEllipse(53, 36, 3.5f, 3.5f, kItemInk);
    c.FillEllipse(75, 36, 3.5f, 3.5f, kItemInk);
    if (belly == Belly::Cut) {
        // The dark slit lies under five stitches that start at y = 76, 5 pixels apart.
        c.FillEllipse(64, 86, 5, 13, Argb(255, 30, 18, 10));
        for (int i = 0; i < 5; ++i) {
            float y = 76 + i * 5;
            c.StrokeLine(56, y, 72, y + 1, 1.6f, Argb(255, 235, 225, 200));
        }
    }
    if (belly == Belly::Device) {
        // The device shows through the cut: its green screen glows in the seam and its aerial,
        // with the lit tip of the teleporter's picture, pokes out of the toy's shoulder.
        c.FillEllipse(64, 86, 13, 19, Argb(90, 80, 255, 190));
        c.FillRoundRect(57, 74, 71, 98, 3, kItemInk);
        c.FillGradient(59, 76, 69, 96, Argb(255, 60, 200, 150), Argb(255, 10, 80, 60));
        c.StrokeLine(74, 66, 96, 30, 5, kItemInk);
        c.StrokeLine(74, 66, 96, 30, 2.5f, Argb(255, 160, 160, 170));
        c.FillEllipse(96, 30, 7, 7, kItemInk);
        c.FillEllipse(96, 30, 5.5f, 5.5f, Argb(255, 120, 255, 200));
        // Drawn after the device and wider than its case, 53 to 75 against 57 to 71, so the seam
        // seems to hold it in.
        for (int i = 0; i < 6; ++i) {
            float y = 74 + i * 5;
            c.StrokeLine(53, y, 75, y + 1, 1.8f, Argb(255, 235, 225, 200));
        }
    }
}

void Knife(Canvas& c)
{
    std::vector<float> blade = {20, 100, 86, 36, 98, 28, 92, 44, 30, 106};
    // A slightly larger polygon than the blade, left showing as its outline.
    c.FillPolygon({16, 104, 86, 32, 102, 24, 96, 46, 32, 110}, kItemInk);
    c.FillShape(
        20, 28, 98, 106,
        [&](float x, float y) {
            // The same even-odd test as in Canvas::FillPolygon, repeated because that method takes
            // a single colour and the blade needs a gradient.
            bool in = false;
            std::size_t n = blade.size() / 2;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                float xi = blade[2 * i], yi = blade[2 * i + 1], xj = blade[2 * j], yj = blade[2 * j + 1];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        },
        [](float x, float y) { return Mix(Argb(255, 235, 238, 240), Argb(255, 120, 125, 130), (x + y - 110) / 60); });
    c.StrokeLine(84, 40, 100, 30, 8, kItemInk);
    // The handle covers the lower end of the blade, and the last short stroke crosses the joint.
    c.StrokeLine(14, 118, 32, 100, 14, kItemInk);
    c.StrokeLine(15, 117, 31, 101, 10, Argb(255, 70, 40, 25));
    c.StrokeLine(26, 96, 36, 106, 6, Argb(255, 160, 150, 130));
}

} // namespace

bool PaintItem(const std::string& item, Canvas& canvas)
{
    if (item == "cans")
        Cans(canvas);
    else if (item == "wire")
        Wire(canvas);
    else if (item == "phone")
        Phone(canvas);
    else if (item == "teleporter")
        Teleporter(canvas);
    else if (item == "empty-container")
        Flask(canvas, false);
    else if (item == "full-container")
        Flask(canvas, true);
    else if (item == "teddy")
        Teddy(canvas, Belly::Whole);
    else if (item == "teddy-cavity")
        Teddy(canvas, Belly::Cut);
    else if (item == "teddy-device")
        Teddy(canvas, Belly::Device);
    else if (item == "knife")
        Knife(canvas);
    else
        return false;
    return true;
}
