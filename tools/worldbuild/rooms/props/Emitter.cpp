#include "PartMakers.h"

#include <cmath>
#include <string>

using platform::Vec3;

// The execution emitter, hung from a ceiling at y = `drop` above its lens (the origin, looking
// down -y): a collar bolted to the ceiling, a barrel wound with `coils` copper coils between
// cooling fins, a focusing cone with a glowing lens, braced to the ceiling by four struts, and
// cables looping from the collar. `radius` is the collar's.
void MakeEmitter(const PartParams& p, PartWriter& out)
{
    const float drop = p.Number("drop", 80), r = p.Number("radius", 40);
    const int coils = p.Count("coils", 5);
    out.Slot("coil", "T_Copper_3A");
    out.Slot("trim", "T_Chrome_4A");
    out.Slot("lens", "pigment { rgb <1, 0.25, 0.12> } finish { ambient 0 diffuse 0.2 emission 1 }");
    out.Slot("dark", "pigment { rgb 0.02 } finish { specular 0.3 }");
    out.Slot("cable", "pigment { rgb 0.025 } finish { specular 0.3 roughness 0.05 }");
    // The collar and its bolts.
    out.Cylinder({0, drop - 6, 0}, {0, drop, 0}, r, "main");
    out.Cylinder({0, drop - 9, 0}, {0, drop - 6, 0}, r * 0.8f, "trim");
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12;
        out.Cylinder({std::cos(a) * r * 0.9f, drop - 7, std::sin(a) * r * 0.9f},
                     {std::cos(a) * r * 0.9f, drop - 6, std::sin(a) * r * 0.9f}, 1.2f, "trim");
    }
    // The barrel: fins and coils stacked down it.
    const float barrel = r * 0.38f, top = drop - 9, bottom = drop * 0.3f;
    out.Cylinder({0, bottom, 0}, {0, top, 0}, barrel, "main");
    const float step = (top - bottom) / static_cast<float>(coils * 2 + 1);
    for (int i = 0; i < coils * 2 + 1; ++i) {
        const float y = bottom + step * (static_cast<float>(i) + 0.5f);
        if (i % 2 == 0)
            out.Cylinder({0, y - 0.6f, 0}, {0, y + 0.6f, 0}, barrel * 1.6f, "dark");
        else
            for (float k = -0.35f; k <= 0.36f; k += 0.175f)
                out.Torus({0, y + k * step, 0}, barrel * 1.15f, step * 0.09f, {}, "coil");
    }
    // The focusing cone and its lens.
    out.Object("cone { <0, " + PovNum(bottom) + ", 0>, " + PovNum(barrel * 1.3f) + ", <0, 4, 0>, " +
                   PovNum(barrel * 0.55f) + " }",
               {-barrel * 1.3f, 4, -barrel * 1.3f}, {barrel * 1.3f, bottom, barrel * 1.3f}, "trim");
    out.Torus({0, 4, 0}, barrel * 0.55f, 1.2f, {}, "dark");
    out.Object("intersection { sphere { <0, 6, 0>, " + PovNum(barrel * 0.6f) + " } plane { y, 4 } }",
               {-barrel * 0.6f, 6 - barrel * 0.6f, -barrel * 0.6f}, {barrel * 0.6f, 4, barrel * 0.6f}, "lens");
    // Struts from the barrel's middle out to the ceiling.
    for (int i = 0; i < 4; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 4;
        const Vec3 foot{std::cos(a) * barrel, (top + bottom) / 2, std::sin(a) * barrel};
        const Vec3 head{std::cos(a) * r * 1.6f, drop, std::sin(a) * r * 1.6f};
        out.Cylinder(foot, head, 1.6f, "trim");
        out.Cylinder(head - Vec3{0, 2, 0}, head, 4, "main");
    }
    // Cables in loose loops from the collar to the ceiling off to one side.
    for (int i = 0; i < 3; ++i) {
        const float z = (static_cast<float>(i) - 1) * 6;
        out.Object("sphere_sweep { b_spline 5, <" + PovNum(-r * 0.6f) + ", " + PovNum(drop - 4) + ", " + PovNum(z) +
                       ">, 1.4, <" + PovNum(-r * 0.7f) + ", " + PovNum(drop - 6) + ", " + PovNum(z) + ">, 1.4, <" +
                       PovNum(-r * 1.3f) + ", " + PovNum(drop - 22 - 6 * static_cast<float>(i)) + ", " + PovNum(z) +
                       ">, 1.4, <" + PovNum(-r * 2.2f) + ", " + PovNum(drop - 2) + ", " + PovNum(z) + ">, 1.4, <" +
                       PovNum(-r * 2.4f) + ", " + PovNum(drop + 4) + ", " + PovNum(z) + ">, 1.4 }",
                   {-r * 2.4f, drop - 30, z - 1.5f}, {-r * 0.6f, drop, z + 1.5f}, "cable");
    }
}
