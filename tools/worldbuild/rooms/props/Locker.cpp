#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A row of steel lockers: doors with louvres and handles, numbered from `number` (0: none);
// the front is the plane z = 0, the row runs along x from 0.
void MakeLocker(const PartParams& p, PartWriter& out)
{
    const int doors = p.Count("doors", 1);
    const float w = p.Number("width", 15), h = p.Number("height", 68), d = p.Number("depth", 18);
    const int number = p.Count("number", 0);
    const int open = p.Count("open", 0); // which door stands open, from 1
    out.Slot("trim", "T_Chrome_4A");
    out.Slot("handle", "T_Chrome_2A");
    out.Slot("dark", "pigment { rgb 0.02 } finish { ambient 0 diffuse 0.3 }");
    out.Slot("label", "pigment { rgb <0.85, 0.8, 0.6> } finish { ambient 0 diffuse 0.7 }");
    const float foot = 4;
    out.Box({0, 0, 0.6f}, {doors * w, foot, d}, "dark");
    out.Box({0, foot, 0.4f}, {doors * w, h, d}, "main");
    out.Box({-0.3f, h, -0.3f}, {doors * w + 0.3f, h + 1.2f, d + 0.3f}, "trim");
    for (int i = 0; i < doors; ++i) {
        const float x0 = i * w + 0.4f, x1 = (i + 1) * w - 0.4f;
        if (i + 1 == open) {
            // The open door swings out on its left hinge; the inside is dark, with a shelf.
            out.Box({x0 + 0.6f, foot + 0.5f, 0.45f}, {x1 - 0.6f, h - 0.8f, 0.5f}, "dark");
            out.Box({x0 + 0.6f, h - 16, 0.4f}, {x1 - 0.6f, h - 15, d - 1}, "trim");
            out.BeginGroup();
            out.RoundBox({x0, foot + 0.5f, -0.8f}, {x1, h - 0.8f, 0}, 0.3f, "main");
            out.EndGroup({0, -100, 0}, {x0, 0, 0});
            continue;
        }
        out.RoundBox({x0, foot + 0.5f, -0.8f}, {x1, h - 0.8f, 0.2f}, 0.3f, "main");
        // Louvres near the top and the bottom of the door.
        for (int k = 0; k < 5; ++k) {
            const float y = h - 8 - k * 1.8f;
            out.Box({x0 + 3, y, -1.0f}, {x1 - 3, y + 0.7f, -0.7f}, "dark");
            out.Box({x0 + 3, foot + 4 + k * 1.8f, -1.0f}, {x1 - 3, foot + 4.7f + k * 1.8f, -0.7f}, "dark");
        }
        out.Box({x1 - 3.2f, h * 0.5f - 4, -1.6f}, {x1 - 2.0f, h * 0.5f + 4, -0.8f}, "handle");
        if (number > 0) {
            out.Box({x0 + 3.5f, h - 16, -0.95f}, {x1 - 3.5f, h - 12, -0.8f}, "label");
            out.Text(std::to_string(number + i), {(x0 + x1) / 2, h - 14, -1.0f}, 3, 0.15f, {}, "dark");
        }
    }
}
