#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A light fitting, the bulb at the origin: "cage" a caged bulk-head lamp on a wall (back on
// z = 0, facing -z), "pendant" a shade hanging on a rod `drop` long, "tube" a strip light
// along x under a ceiling. The glow is its own surface, so a dead lamp can be dark.
void MakeLamp(const PartParams& p, PartWriter& out)
{
    const std::string kind = p.Word("kind", "cage");
    const float size = p.Number("size", 6);
    out.Slot("glow", "pigment { rgb <1, 0.9, 0.7> } finish { ambient 0 diffuse 0 emission 1.4 }");
    out.Slot("wire", "T_Chrome_4A");
    if (kind == "tube") {
        const float l = p.Number("length", 50);
        out.Box({-l / 2 - 2, size * 0.2f, -size * 0.6f}, {l / 2 + 2, size * 0.6f, size * 0.6f});
        out.Cylinder({-l / 2, 0, 0}, {l / 2, 0, 0}, size * 0.25f, "glow");
        for (float x : {-l / 2 - 1, l / 2 + 1})
            out.Box({x - 1, -size * 0.3f, -size * 0.3f}, {x + 1, size * 0.3f, size * 0.3f});
        return;
    }
    if (kind == "pendant") {
        const float drop = p.Number("drop", 40);
        out.Cylinder({0, size * 0.5f, 0}, {0, size * 0.5f + drop, 0}, 0.3f, "wire");
        out.Object("difference { cone { <0, " + PovNum(size * 0.6f) + ", 0>, " + PovNum(size * 0.35f) + ", <0, " +
                       PovNum(-size * 0.5f) + ", 0>, " + PovNum(size * 1.3f) + " } cone { <0, " + PovNum(size * 0.5f) +
                       ", 0>, " + PovNum(size * 0.3f) + ", <0, " + PovNum(-size * 0.55f) + ", 0>, " +
                       PovNum(size * 1.25f) + " } }",
                   {-size * 1.3f, -size * 0.5f, -size * 1.3f}, {size * 1.3f, size * 0.6f, size * 1.3f});
        out.Sphere({0, 0, 0}, size * 0.35f, "glow");
        return;
    }
    out.RoundBox({-size, -size * 1.2f, -1}, {size, size * 1.2f, 0}, 0.3f);
    out.Object("intersection { sphere { 0, " + PovNum(size * 0.8f) + " } plane { z, 0 } scale <1, 1.3, 0.9> }",
               {-size * 0.8f, -size * 1.05f, -size * 0.75f}, {size * 0.8f, size * 1.05f, 0}, "glow");
    for (int k = -1; k <= 1; ++k)
        out.Torus({0, k * size * 0.45f, -0.5f}, size * 0.85f * (k == 0 ? 1.0f : 0.8f), 0.25f, {90, 0, 0}, "wire");
    out.Cylinder({0, -size * 1.1f, -size * 0.9f}, {0, size * 1.1f, -size * 0.9f}, 0.25f, "wire");
}
