#include "PartMakers.h"

#include <cmath>
#include <string>

using platform::Vec3;

// A teleport pad as a machine: a low octagonal plinth (its top `height` above the floor, so a
// man stands on it) under a ringed disc, a coil post at the back (+z) carrying an arm out over
// the disc to an emitter, and a plate with the pad's `number` on the front.
void MakeTeleportPad(const PartParams& p, PartWriter& out)
{
    const float r = p.Number("radius", 14), h = p.Number("height", 1.5f), post = p.Number("post", 80);
    const int number = p.Count("number", 0);
    // How far the arm reaches from the post towards the disc's centre (1: right over it).
    const float reach = p.Number("reach", 1);
    out.Slot("disc", "pigment { rgb <0.2, 0.24, 0.27> } finish { specular 0.6 roughness 0.01 reflection 0.08 }");
    out.Slot("ring", "pigment { rgb <0.1, 0.3, 0.4> } finish { ambient 0 diffuse 0.5 emission 0.12 }");
    out.Slot("coil", "T_Copper_3A");
    out.Slot("trim", "T_Chrome_4A");
    out.Slot("emitter", "pigment { rgb <0.15, 0.3, 0.35> } finish { specular 0.8 roughness 0.005 }");
    out.Slot("letters", "pigment { rgb <0.85, 0.8, 0.55> } finish { ambient 0 diffuse 0.8 }");
    // The plinth: an eight-sided prism, a chamfer's worth larger than the disc.
    std::string octagon = "prism { linear_sweep linear_spline 0, " + PovNum(h) + ", 9";
    for (int i = 0; i <= 8; ++i) {
        const float a = (i + 0.5f) * 3.14159265f / 4;
        octagon += ", <" + PovNum(r * 1.25f * std::cos(a)) + ", " + PovNum(r * 1.25f * std::sin(a)) + ">";
    }
    out.Object(octagon + " }", {-r * 1.25f, 0, -r * 1.25f}, {r * 1.25f, h, r * 1.25f});
    out.Cylinder({0, h - 0.2f, 0}, {0, h + 0.15f, 0}, r * 0.95f, "disc");
    for (float k : {0.45f, 0.75f})
        out.Torus({0, h + 0.15f, 0}, r * k, 0.35f, {}, "ring");
    // The coil post behind the plinth.
    const Vec3 base{0, 0, r * 1.25f + 4};
    out.Cylinder(base, base + Vec3{0, 6, 0}, 5, "trim");
    out.Cylinder(base + Vec3{0, 6, 0}, base + Vec3{0, post, 0}, 2.2f, "trim");
    for (float y = 14; y < post - 12; y += 2.2f)
        out.Torus(base + Vec3{0, y, 0}, 3.2f, 1.0f, {}, "coil");
    out.Cylinder(base + Vec3{0, post - 10, 0}, base + Vec3{0, post - 10.8f, 0}, 5.5f, "trim");
    // The arm out over the disc and the emitter looking down.
    const Vec3 top = base + Vec3{0, post, 0};
    const float z = base.z * (1 - reach);
    out.Cylinder(top, Vec3{0, post, z}, 1.4f, "trim");
    out.Object(
        "cone { <0, " + PovNum(post) + ", " + PovNum(z) + ">, 3, <0, " + PovNum(post - 7) + ", " + PovNum(z) + ">, 6 }",
        {-6, post - 7, z - 6}, {6, post, z + 6}, "trim");
    out.Sphere({0, post - 7, z}, 2.6f, "emitter");
    if (number > 0) {
        out.Box({-3.5f, 0.1f, -r * 1.25f - 0.3f}, {3.5f, h - 0.1f, -r * 1.25f + 0.2f}, "trim");
        out.Text(std::to_string(number), {0, h + 0.05f, -r * 1.08f}, 5, 0.1f, {90, 0, 0}, "letters");
    }
}
