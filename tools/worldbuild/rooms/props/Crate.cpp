#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A wooden crate of `size` (x, y, z), standing on y = 0 from the origin: boards with battens at
// the edges and a brace across each side, stencilled `label` on its front (z = 0).
void MakeCrate(const PartParams& p, PartWriter& out)
{
    const Vec3 s = p.Vector("size", {30, 24, 24});
    const std::string label = p.Word("label", "");
    out.Slot("batten", "T_Wood10");
    out.Slot("stencil", "pigment { rgb <0.05, 0.04, 0.03> } finish { ambient 0 diffuse 0.6 }");
    out.Box({0.5f, 0.5f, 0.5f}, s - Vec3{0.5f, 0.5f, 0.5f});
    const float b = 1.6f;
    // The twelve edges.
    for (float y : {0.0f, s.y - b})
        for (float z : {0.0f, s.z - b})
            out.Box({0, y, z}, {s.x, y + b, z + b}, "batten");
    for (float x : {0.0f, s.x - b})
        for (float z : {0.0f, s.z - b})
            out.Box({x, 0, z}, {x + b, s.y, z + b}, "batten");
    for (float x : {0.0f, s.x - b})
        for (float y : {0.0f, s.y - b})
            out.Box({x, y, 0}, {x + b, y + b, s.z}, "batten");
    // Boards' seams on the front.
    for (float y = s.y / 4; y < s.y - b; y += s.y / 4)
        out.Box({b, y - 0.15f, -0.05f}, {s.x - b, y + 0.15f, 0.5f}, "stencil");
    if (!label.empty()) out.Text(label, {s.x / 2, s.y / 2, -0.06f}, s.y * 0.22f, 0.05f, {}, "stencil");
}
