#include "PartMakers.h"

using platform::Vec3;

// A control desk: a cabinet with a sloping panel of keys and switches, monitors on its back
// shelf, cables dropping from behind. Its front edge is z = 0, it runs along x from 0.
void MakeConsole(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 80), h = p.Number("height", 30), d = p.Number("depth", 32);
    const int monitors = p.Count("monitors", 2);
    const float size = p.Number("monitorSize", 16);
    out.Slot("panel", "pigment { rgb <0.09, 0.1, 0.1> } finish { specular 0.3 roughness 0.02 }");
    out.Slot("keys", "pigment { rgb <0.55, 0.52, 0.45> } finish { specular 0.2 }");
    out.Slot("lamp", "pigment { rgb <0.25, 0.05, 0.03> } finish { specular 0.6 }");
    out.Slot("screen",
             "pigment { rgb <0.015, 0.025, 0.022> } finish { ambient 0 diffuse 0.2 specular 0.8 "
             "roughness 0.004 reflection 0.06 }");
    out.Slot("cable", "pigment { rgb 0.03 } finish { specular 0.2 }");
    out.Slot("knob", "pigment { rgb 0.03 } finish { specular 0.4 }");
    // Plinth, body, and the sloping panel as a prism seen from the side.
    out.Box({1, 0, 2}, {w - 1, 3, d - 1}, "cable");
    out.RoundBox({0, 3, 1}, {w, h, d}, 0.04f, "main");
    const float back = d * 0.55f;
    // The profile in (z, y), swept along x: prism points are <-y, z> before the turn.
    out.Object("prism { linear_sweep linear_spline 0, " + PovNum(w) + ", 5, <" + PovNum(-h) + ", 0>, <" + PovNum(-h) +
                   ", " + PovNum(back) + ">, <" + PovNum(-h - 9) + ", " + PovNum(back) + ">, <" + PovNum(-h - 3) +
                   ", 0>, <" + PovNum(-h) + ", 0> rotate <0, 0, -90> }",
               {0, h, 0}, {w, h + 9, back}, "panel");
    // Keys in rows up the slope.
    const float slope = 6.0f / back;
    for (int row = 0; row < 3; ++row)
        for (float x = 4; x + 2 < w * 0.55f; x += 2.6f) {
            const float z = 2.5f + row * 2.6f;
            const float y = h + 3 + z * slope;
            out.Box({x, y, z}, {x + 2, y + 0.9f, z + 2}, "keys");
        }
    // Switches and lamps on the right of the panel.
    for (int k = 0; k < 4; ++k) {
        const float x = w * 0.62f + k * (w * 0.08f);
        out.Sphere({x, h + 3 + 4 * slope + 0.5f, 4}, 0.9f, "lamp");
        out.Cylinder({x, h + 3 + 9 * slope, 9}, {x, h + 5 + 9 * slope, 8}, 0.4f, "knob");
    }
    // The back shelf and its monitors.
    out.Box({0, h, back}, {w, h + 9, d}, "main");
    for (int i = 0; i < monitors; ++i) {
        const float x = w * (i + 0.5f) / static_cast<float>(monitors);
        PartParams monitor;
        monitor.SetNumbers("size", {size});
        out.BeginGroup();
        MakeMonitor(monitor, out);
        out.EndGroup({0, static_cast<float>(i * 14 - (monitors - 1) * 7), 0}, {}, {x, h + 9, back + 1});
    }
    // Cables from the back down to the floor.
    for (int i = 0; i < 3; ++i) {
        const float x = w * (0.2f + 0.3f * i);
        out.Object("sphere_sweep { b_spline 5, <" + PovNum(x) + ", " + PovNum(h + 4) + ", " + PovNum(d - 2) +
                       ">, 0.6, <" + PovNum(x) + ", " + PovNum(h) + ", " + PovNum(d + 3) + ">, 0.6, <" + PovNum(x + 3) +
                       ", 6, " + PovNum(d + 5) + ">, 0.6, <" + PovNum(x + 6) + ", 0.6, " + PovNum(d + 12) +
                       ">, 0.6, <" + PovNum(x + 12) + ", 0.6, " + PovNum(d + 16) + ">, 0.6 }",
                   {x - 1, 0, d - 3}, {x + 13, h + 5, d + 17}, "cable");
    }
}
