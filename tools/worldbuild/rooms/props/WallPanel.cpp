#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A fuse or control box on a wall: a riveted case standing out to -z from z = 0, its bottom at
// y = 0, with a dial, a row of switches, a stencilled word (`label`), and conduit going up.
void MakeWallPanel(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 24), h = p.Number("height", 30), d = p.Number("depth", 6);
    const std::string label = p.Word("label", "");
    out.Slot("trim", "T_Chrome_4A");
    out.Slot("dial", "pigment { rgb <0.8, 0.78, 0.68> } finish { ambient 0 diffuse 0.7 }");
    out.Slot("dark", "pigment { rgb 0.02 } finish { ambient 0 diffuse 0.3 }");
    out.Slot("switch", "pigment { rgb <0.55, 0.08, 0.05> } finish { specular 0.5 }");
    out.Slot("letters", "pigment { rgb <0.9, 0.85, 0.6> } finish { ambient 0 diffuse 0.8 }");
    out.RoundBox({0, 0, -d}, {w, h, 0}, 0.08f);
    out.Box({1, 1, -d - 0.3f}, {w - 1, h - 1, -d + 0.1f});
    for (float x : {2.0f, w - 2})
        for (float y : {2.0f, h - 2})
            out.Sphere({x, y, -d - 0.3f}, 0.45f, "trim");
    out.Cylinder({w * 0.3f, h * 0.68f, -d - 0.3f}, {w * 0.3f, h * 0.68f, -d - 0.6f}, w * 0.16f, "trim");
    out.Cylinder({w * 0.3f, h * 0.68f, -d - 0.4f}, {w * 0.3f, h * 0.68f, -d - 0.7f}, w * 0.13f, "dial");
    out.Box({w * 0.3f - 0.15f, h * 0.68f, -d - 0.8f}, {w * 0.3f + 0.15f, h * 0.68f + w * 0.11f, -d - 0.7f}, "dark");
    for (int k = 0; k < 3; ++k) {
        const float x = w * 0.62f + k * w * 0.1f;
        out.Box({x - 1, h * 0.55f, -d - 0.5f}, {x + 1, h * 0.75f, -d - 0.2f}, "dark");
        out.Cylinder({x, h * 0.66f, -d - 0.4f}, {x, h * 0.7f, -d - 2.2f}, 0.45f, "switch");
    }
    if (!label.empty()) out.Text(label, {w / 2, h * 0.25f, -d - 0.35f}, h * 0.12f, 0.1f, {}, "letters");
    out.Cylinder({w * 0.8f, h, -d / 2}, {w * 0.8f, h + p.Number("conduit", 40), -d / 2}, 1.2f, "trim");
}
