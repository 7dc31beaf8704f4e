#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A riddle machine of the waiting lounge: a steel cabinet standing on y = 0, its front the
// plane z = 0 facing -z, `width` along x from 0, with a screen behind a bezel at `screen`
// (`screenLeft`, `screenBottom`, `screenRight`, `screenTop` in the front plane). `variant` 0-5 gives each its own
// fittings and wear, so six of them in a room are six machines, not one drawn six times; `number` is stencilled on its
// plaque.
void MakeRiddleMachine(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 40), h = p.Number("height", 88), d = p.Number("depth", 25);
    const int variant = p.Count("variant", 0) % 6;
    const int number = p.Count("number", 0);
    // The screen's corners in the front plane; the defaults suit a 40 by 88 cabinet.
    const Vec3 lo{p.Number("screenLeft", 3), p.Number("screenBottom", 28), 0};
    const Vec3 hi{p.Number("screenRight", w - 3), p.Number("screenTop", 76), 0};
    out.Slot("screen", "pigment { rgb <0.02, 0.07, 0.05> } finish { emission 0.25 specular 0.6 roughness 0.01 }");
    out.Slot("bezel", "pigment { rgb 0.04 } finish { specular 0.4 roughness 0.02 }");
    out.Slot("trim", "T_Chrome_4A");
    out.Slot("keys", "pigment { rgb <0.6, 0.57, 0.5> } finish { specular 0.3 }");
    out.Slot("lamp", "pigment { rgb <1, 0.55, 0.15> } finish { ambient 0 diffuse 0.2 emission 0.9 }");
    out.Slot("plaque", "pigment { rgb <0.72, 0.62, 0.35> } finish { specular 0.5 roughness 0.02 metallic }");
    out.Slot("dark", "pigment { rgb 0.015 } finish { ambient 0 diffuse 0.3 }");

    // Plinth, body, a hood over the screen; the casing stands back from the front plane so the
    // screen sits proud of it by a finger's width, as the close-ups frame it.
    out.Box({0.5f, 0, 0.5f}, {w - 0.5f, 5, d}, "dark");
    out.RoundBox({0, 4, 0}, {w, h, d}, 0.04f);
    out.RoundBox({-0.6f, h - 6, -4}, {w + 0.6f, h + 2, d}, 0.15f, "trim");
    // The bezel: four bars round the screen, the glass a finger in front of the casing.
    const float b = 2.5f;
    out.RoundBox({lo.x - b, lo.y - b, -2.2f}, {hi.x + b, lo.y, 0.5f}, 0.3f, "bezel");
    out.RoundBox({lo.x - b, hi.y, -2.2f}, {hi.x + b, hi.y + b, 0.5f}, 0.3f, "bezel");
    out.RoundBox({lo.x - b, lo.y, -2.2f}, {lo.x, hi.y, 0.5f}, 0.3f, "bezel");
    out.RoundBox({hi.x, lo.y, -2.2f}, {hi.x + b, hi.y, 0.5f}, 0.3f, "bezel");
    out.Box({lo.x, lo.y, -1}, {hi.x, hi.y, 0}, "screen");
    // The shelf under the screen where a player's hands rest, worn bright in its middle.
    out.RoundBox({lo.x - 1, lo.y - 10, -6}, {hi.x + 1, lo.y - 4, 0.5f}, 0.2f, "trim");
    // Fittings by variant: keys, dials, a lever, a beacon, louvres, a ticket slot.
    if (variant == 0 || variant == 3)
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 6; ++k) {
                const float x = lo.x + 2 + k * (hi.x - lo.x - 4) / 6, y = lo.y - 5.2f;
                out.Box({x, y, -4.5f + 2.0f * static_cast<float>(row)},
                        {x + (hi.x - lo.x - 4) / 6 - 0.8f, y + 1, -3.0f + 2.0f * static_cast<float>(row)}, "keys");
            }
    if (variant == 1 || variant == 4) {
        for (int k = 0; k < 2; ++k) {
            const float x = w * (0.3f + 0.4f * k);
            out.Cylinder({x, lo.y - 18, -0.1f}, {x, lo.y - 18, -1.8f}, 3.2f, "trim");
            out.Cylinder({x, lo.y - 18, -1.8f}, {x, lo.y - 18, -2.3f}, 2.3f, "dark");
        }
        out.Object("cone { <0, " + PovNum(h + 2) + ", 0>, 3.5, <0, " + PovNum(h + 8) + ", 0>, 2.5 translate <" +
                       PovNum(w / 2) + ", 0, " + PovNum(d / 2) + "> }",
                   {w / 2 - 3.5f, h + 2, d / 2 - 3.5f}, {w / 2 + 3.5f, h + 8, d / 2 + 3.5f}, "lamp");
        out.Cylinder({w / 2, h + 8, d / 2}, {w / 2, h + 9, d / 2}, 3, "trim");
    }
    if (variant == 2 || variant == 5) {
        // A pull lever on the right flank, and a coin slot under the shelf.
        out.Cylinder({w, h * 0.45f, d * 0.4f}, {w + 3, h * 0.45f, d * 0.4f}, 2, "trim");
        out.Cylinder({w + 2, h * 0.45f, d * 0.4f}, {w + 2, h * 0.45f + 18, d * 0.4f - 6}, 0.8f, "trim");
        out.Sphere({w + 2, h * 0.45f + 18, d * 0.4f - 6}, 2.2f, variant == 2 ? "lamp" : "dark");
        out.Box({w / 2 - 4, lo.y - 20, -0.6f}, {w / 2 + 4, lo.y - 14, 0.2f}, "trim");
        out.Box({w / 2 - 2.5f, lo.y - 18, -0.8f}, {w / 2 + 2.5f, lo.y - 17, -0.5f}, "dark");
    }
    if (variant >= 3)
        for (int k = 0; k < 6; ++k)
            out.Box({4, 10 + k * 2.4f, -0.6f}, {w - 4, 11 + k * 2.4f, 0.2f}, "dark");
    if (variant == 3 || variant == 5) {
        // A ticket slot with a curl of paper half out of it.
        out.Box({w - 14, lo.y - 26, -0.8f}, {w - 4, lo.y - 24, 0.2f}, "dark");
        out.Object("intersection { torus { 4, 0.12 rotate <0, 0, 90> } box { <-1, -5, -5>, <1, 0, 0> } translate <" +
                       PovNum(w - 9) + ", " + PovNum(lo.y - 25) + ", -0.5> }",
                   {w - 14, lo.y - 30, -5.5f}, {w - 4, lo.y - 24, 0}, "keys");
    }
    // The plaque with the machine's number, and screws at the casing's corners.
    out.RoundBox({w / 2 - 7, h - 14, -0.8f}, {w / 2 + 7, h - 8, 0.1f}, 0.2f, "plaque");
    if (number > 0) out.Text(std::to_string(number), {w / 2, h - 11, -0.9f}, 4, 0.15f, {}, "dark");
    for (float x : {1.8f, w - 1.8f})
        for (float y : {7.0f, h - 8})
            out.Sphere({x, y, -0.2f}, 0.5f, "trim");
}
