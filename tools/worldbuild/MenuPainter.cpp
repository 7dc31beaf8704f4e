/*
 * Paints a menu screen onto a canvas from a JSON description. PaintMenuScreen parses the text,
 * picks one set of colours from the mood, and hands both to small helpers that each draw one kind
 * of element. Elements are painted in a fixed order, from the backdrop through title, lines, grid,
 * slots, buttons and fields to the footer, so a later one covers an earlier one where they
 * overlap. Bad JSON or a bad rectangle ends the painting with a message and false.
 */
#include "MenuPainter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "TextFace.h"
#include "core/GameConstants.h"

namespace {

// The screen, as the canvas measures it.
constexpr float kWidth = game::kScreenWidth, kHeight = game::kScreenHeight;

// The save slots of the slot screens: x 205-469 / 580-844, y 200-368 / 380-548.
const int kSlots[4][4] = {{205, 200, 469, 368}, {580, 200, 844, 368}, {205, 380, 469, 548}, {580, 380, 844, 548}};

// Four ARGB colours shared by the helpers: top and bottom span the sky gradient, accent marks
// edges, and glow colours the title and the small lights.
struct Mood {
    std::uint32_t top, bottom, accent, glow;
};

// A name that matches neither case gets the last set, so a misspelt mood changes the colours but
// raises no error.
Mood MoodOf(const std::string& name)
{
    if (name == "blood")
        return {Argb(255, 40, 4, 4), Argb(255, 8, 0, 0), Argb(255, 230, 60, 40), Argb(255, 255, 120, 90)};
    if (name == "dusk")
        return {Argb(255, 30, 24, 46), Argb(255, 6, 4, 10), Argb(255, 120, 200, 255), Argb(255, 170, 230, 255)};
    return {Argb(255, 34, 38, 44), Argb(255, 8, 9, 11), Argb(255, 250, 196, 70), Argb(255, 255, 226, 150)};
}

void Backdrop(Canvas& c, const Mood& mood)
{
    c.FillGradient(0, 0, kWidth, kHeight, mood.top, mood.bottom);
    // A skyline of the colony: towers, domes and a stack, dark against the sky.
    std::uint32_t shade = Mix(mood.bottom, Argb(255, 0, 0, 0), 0.5f);
    // Each tower is left edge, width, top; it reaches down to the screen's bottom edge. {40, 90,
    // 520} covers x 40 to 130 from y 520 down.
    const float towers[][3] = {{40, 90, 520},   {130, 60, 560}, {190, 120, 600}, {330, 70, 540},  {420, 40, 470},
                               {470, 150, 610}, {640, 80, 530}, {730, 55, 500},  {800, 130, 590}, {940, 70, 550}};
    for (const auto& t : towers)
        c.FillRect(t[0], t[2], t[0] + t[1], kHeight, shade);
    c.FillEllipse(290, 600, 90, 60, shade);
    c.FillEllipse(900, 590, 70, 45, shade);
    c.FillRect(440, 380, 452, 480, shade);
    // The lights come from fixed arithmetic instead of a random source, so each build paints the
    // same picture. For i = 3, x is 1191 % 1000 + 12 = 203 and y is 540 + 393 % 200 = 733.
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>((i * 397) % 1000 + 12), y = static_cast<float>(540 + (i * 131) % 200);
        c.FillRect(x, y, x + 4, y + 3, WithAlpha(mood.glow, 110));
    }
    // Laid over the towers and lights, so it fades them towards the bottom colour; above y 600
    // they keep full strength.
    c.FillGradient(0, 600, kWidth, kHeight, WithAlpha(mood.bottom, 0), WithAlpha(mood.bottom, 230));
    // Vignette.
    c.Darken([](float x, float y) {
        // Offsets from the centre are scaled to run from -1 to 1. The centre is not darkened, the
        // middle of a side gets 0.225, and a corner gets 0.45 * (1 + 1) / 2 = 0.45.
        float dx = (x - 512) / 512, dy = (y - 384) / 384;
        return 0.45f * (dx * dx + dy * dy) / 2;
    });
}

void Plate(Canvas& c, const int r[4], const Mood& mood, const TextFace& face, const std::string& label, float size)
{
    // The rectangle's right and bottom are its last pixels, while the fills take an end just past
    // them, hence the + 1: 205 to 469 becomes 205 to 470, 265 pixels wide.
    float x0 = r[0], y0 = r[1], x1 = r[2] + 1.0f, y1 = r[3] + 1.0f;
    c.FillRoundRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 8, Argb(200, 0, 0, 0));
    c.FillRoundRect(x0, y0, x1, y1, 6, Argb(255, 18, 18, 20));
    // The first callback limits the fill to two pixels inside the plate, which leaves a dark rim.
    // The second shades by height over the whole plate, from lighter grey at the top to darker at
    // the bottom.
    c.FillShape(
        x0 + 2, y0 + 2, x1 - 2, y1 - 2,
        [&](float x, float y) { return x >= x0 + 2 && x < x1 - 2 && y >= y0 + 2 && y < y1 - 2; },
        [&](float, float y) { return Mix(Argb(255, 78, 82, 88), Argb(255, 36, 38, 42), (y - y0) / (y1 - y0)); });
    c.FillRect(x0 + 2, y0 + 2, x1 - 2, y0 + 3, Argb(110, 255, 255, 255));
    c.FillRect(x0 + 2, y1 - 4, x1 - 2, y1 - 2, WithAlpha(mood.accent, 200));
    // The text's y is set 0.36 of its size below the plate's middle, 10.8 pixels for size 30, so
    // that the letters look centred.
    if (!label.empty())
        c.DrawText(face, size, (x0 + x1) / 2, (y0 + y1) / 2 + size * 0.36f, label, Argb(255, 236, 232, 220), 1);
}

void EmptySlot(Canvas& c, const int r[4], const Mood& mood, const TextFace& face)
{
    float x0 = r[0], y0 = r[1], x1 = r[2] + 1.0f, y1 = r[3] + 1.0f;
    c.FillRect(x0 - 4, y0 - 4, x1 + 4, y1 + 4, Argb(220, 0, 0, 0));
    c.StrokeRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 2, WithAlpha(mood.accent, 160));
    // Painted after the surround and the outline, so the inside is one opaque colour exactly the
    // size of the slot.
    c.FillRect(x0, y0, x1, y1, Argb(255, 14, 15, 17));
    c.DrawText(face, 20, (x0 + x1) / 2, (y0 + y1) / 2 + 7, "empty", Argb(255, 90, 92, 96), 1);
}

// The dark buttons of a light grid; the game draws a lit button's picture over each one.
void Grid(Canvas& c, const nlohmann::json& g, const Mood& mood)
{
    // The grid's values have no defaults: a missing key throws, and the handler in PaintMenuScreen
    // turns that into an error message.
    const int left = g.at("at")[0].get<int>(), top = g.at("at")[1].get<int>();
    const int dx = g.at("step")[0].get<int>(), dy = g.at("step")[1].get<int>();
    const int w = g.at("size")[0].get<int>(), h = g.at("size")[1].get<int>();
    const int n = g.at("count").get<int>();
    // The back plate spans n - 1 steps plus one button, with 12 pixels around. With left 100, step
    // 60, width 50 and 5 buttons it runs from x 88 to 402.
    c.FillRoundRect(left - 12.0f, top - 12.0f, left + (n - 1) * dx + w + 12.0f, top + (n - 1) * dy + h + 12.0f, 10,
                    Argb(235, 12, 13, 15));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float x = static_cast<float>(left + j * dx), y = static_cast<float>(top + i * dy);
            c.FillRect(x, y, x + w, y + h, Argb(255, 20, 22, 24));
            c.FillRoundRect(x + 4, y + 4, x + w - 4, y + h - 4, 8, Argb(255, 44, 46, 50));
            c.FillRoundRect(x + 8, y + 8, x + w - 8, y + h - 8, 6, Argb(255, 30, 16, 14));
            c.FillRect(x + 8, y + 8, x + w - 8, y + 9, WithAlpha(mood.accent, 60));
        }
}

// Accepts four integers as left, top, right, bottom, where right and bottom are still inside the
// rectangle and so must be below the screen size. Left must be less than right and top less than
// bottom. `out` may already be overwritten when this returns false.
bool Rect(const nlohmann::json& j, int out[4])
{
    if (!j.is_array() || j.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        out[i] = j[i].get<int>();
    return out[0] >= 0 && out[1] >= 0 && out[2] < game::kScreenWidth && out[3] < game::kScreenHeight &&
           out[0] < out[2] && out[1] < out[3];
}

// Over a rendered room the small lines cross light and dark alike: a dark outline keeps them
// legible on both. The menu room's own dark backdrop needs none.
void SmallLine(Canvas& c, const TextFace& face, float size, float y, const std::string& text, std::uint32_t colour,
               bool outlined)
{
    if (outlined)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx != 0 || dy != 0) c.DrawText(face, size, 512.0f + dx, y + dy, text, Argb(150, 8, 8, 10), 1);
    c.DrawText(face, size, 512, y, text, colour, 1);
}

} // namespace

// With `backdrop` false the elements go over whatever the canvas already holds. On failure the
// canvas can be left partly painted, and `error` is written without a null check.
bool PaintMenuScreen(const std::string& description, const TextFace& face, Canvas& c, std::string* error, bool backdrop)
{
    // Exceptions are switched off for the parse, so malformed text comes back as a discarded value
    // that the next test catches.
    nlohmann::json d = nlohmann::json::parse(description, nullptr, false);
    if (d.is_discarded() || !d.is_object()) {
        *error = "the menu screen needs a \"menu\" description";
        return false;
    }
    // Lookups below can still throw, for instance when a value has the wrong type; the handler at
    // the end reports these.
    try {
        Mood mood = MoodOf(d.value("mood", "steel"));
        if (backdrop) Backdrop(c, mood);
        std::string title = d.value("title", "");
        if (!title.empty()) {
            float size = d.value("titleSize", 96.0f);
            for (int k = 6; k >= 1; --k)
                c.DrawText(face, size, 512, 150, title, WithAlpha(mood.glow, 18), 1);
            c.DrawText(face, size, 514, 154, title, Argb(200, 0, 0, 0), 1);
            c.DrawText(face, size, 512, 150, title, mood.glow, 1);
        }
        std::string subtitle = d.value("subtitle", "");
        if (!subtitle.empty())
            SmallLine(c, face, 26, 192, subtitle, backdrop ? Argb(255, 200, 196, 186) : Argb(255, 228, 224, 212),
                      !backdrop);
        float y = d.value("linesTop", 250.0f);
        for (const auto& line : d.value("lines", std::vector<std::string>{})) {
            c.DrawText(face, 28, 512, y, line, Argb(255, 230, 226, 214), 1);
            y += 40;
        }
        if (d.contains("grid")) Grid(c, d["grid"], mood);
        if (d.value("slots", false))
            for (const auto& r : kSlots)
                EmptySlot(c, r, mood, face);
        // Only "rect" is required; a button without a label is a blank plate.
        if (d.contains("buttons"))
            for (const auto& b : d["buttons"]) {
                int r[4];
                if (!Rect(b.at("rect"), r)) {
                    *error = "menu button with a bad rect";
                    return false;
                }
                Plate(c, r, mood, face, b.value("label", ""), b.value("size", 30.0f));
            }
        if (d.contains("fields"))
            for (const auto& f : d["fields"]) {
                int r[4];
                if (!Rect(f, r)) {
                    *error = "menu field with a bad rect";
                    return false;
                }
                // The 5 on the far sides is the 1 that steps past the last pixel plus the same
                // 4-pixel margin as on the near sides.
                c.FillRoundRect(r[0] - 4.0f, r[1] - 4.0f, r[2] + 5.0f, r[3] + 5.0f, 6, Argb(230, 10, 10, 12));
                c.FillRect(r[0], r[1], r[2] + 1.0f, r[3] + 1.0f, Argb(255, 16, 40, 30));
                c.StrokeRect(r[0], r[1], r[2] + 1.0f, r[3] + 1.0f, 1.5f, WithAlpha(mood.accent, 200));
            }
        if (d.contains("back")) {
            int r[4];
            if (!Rect(d["back"], r)) {
                *error = "menu back area with a bad rect";
                return false;
            }
            Plate(c, r, mood, face, "Back", 22);
        }
        std::string footer = d.value("footer", "");
        if (!footer.empty())
            SmallLine(c, face, 20, 740, footer, backdrop ? Argb(255, 150, 146, 138) : Argb(255, 214, 210, 198),
                      !backdrop);
    } catch (const nlohmann::json::exception& e) {
        *error = std::string("menu description: ") + e.what();
        return false;
    }
    return true;
}
