#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A wall tray along x from 0 to `length`, its back on the plane z = 0 and standing out to -z,
// on brackets every `bracket`, carrying `cables` cables that sag between them.
void MakeCableTray(const PartParams& p, PartWriter& out)
{
    const float l = p.Number("length", 300), w = p.Number("width", 10), bracketStep = p.Number("bracket", 50);
    const int cables = p.Count("cables", 4);
    out.Slot("cable", "pigment { rgb 0.025 } finish { specular 0.3 roughness 0.05 }");
    out.Slot("cable2", "pigment { rgb <0.35, 0.08, 0.04> } finish { specular 0.3 roughness 0.05 }");
    out.Box({0, 0, -w}, {l, 0.4f, 0});
    out.Box({0, 0, -w}, {l, 2.2f, -w + 0.4f});
    for (float x = 5; x < l; x += bracketStep) {
        out.Box({x, -3, -w - 0.5f}, {x + 1, 0, 0});
        out.Box({x, -3, -0.8f}, {x + 1, 3, 0});
    }
    for (int c = 0; c < cables; ++c) {
        const float z = -w + 1.5f + c * (w - 2.5f) / static_cast<float>(std::max(1, cables - 1));
        std::string body = "sphere_sweep { b_spline ";
        std::string knots;
        int n = 0;
        for (float x = -10; x <= l + 10; x += 25, ++n)
            knots += ", <" + PovNum(x) + ", " + PovNum(1.2f + 0.6f * ((n + c) % 2)) + ", " + PovNum(z) + ">, 0.7";
        out.Object(body + std::to_string(n) + knots + " }", {0, 0, z - 0.8f}, {l, 2.5f, z + 0.8f},
                   c % 2 ? "cable2" : "cable");
    }
}
