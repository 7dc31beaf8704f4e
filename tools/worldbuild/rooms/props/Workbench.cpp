#include "PartMakers.h"

using platform::Vec3;

// A scientist's workbench, `length` along x from 0 and `depth` back from its front at z = 0: a
// scarred top on trestle legs with a shelf under it, a vice at one end, a pegboard behind with
// tools, and on it a lamp, a coil of wire and scattered papers.
void MakeWorkbench(const PartParams& p, PartWriter& out)
{
    const float l = p.Number("length", 90), d = p.Number("depth", 26), h = p.Number("height", 32);
    out.Slot("frame", "T_Chrome_4A");
    out.Slot("board", "pigment { rgb <0.32, 0.28, 0.2> } normal { bumps 0.3 scale 2 }");
    out.Slot("tools", "T_Chrome_2A");
    out.Slot("grip", "pigment { rgb <0.5, 0.08, 0.04> } finish { specular 0.4 }");
    out.Slot("paper", "pigment { rgb <0.8, 0.76, 0.62> }");
    out.Slot("coil", "T_Copper_3A");
    out.Box({0, h - 2, 0}, {l, h, d});
    for (float x : {2.0f, l - 4})
        for (float z : {1.0f, d - 3})
            out.Box({x, 0, z}, {x + 2, h - 2, z + 2}, "frame");
    out.Box({2, 7, 1}, {l - 2, 8, d - 1}, "main");
    // The pegboard and what hangs on it.
    out.Box({0, h, d - 1}, {l, h + 36, d}, "board");
    for (int k = 0; k < 5; ++k) {
        const float x = 10 + k * (l - 20) / 4;
        out.Box({x - 0.5f, h + 14, d - 1.6f}, {x + 0.5f, h + 26, d - 1}, "tools");
        out.Box({x - 0.9f, h + 22, d - 1.8f}, {x + 0.9f, h + 28, d - 1}, "grip");
    }
    // The vice at the left end.
    out.Box({1, h, 2}, {9, h + 5, 8}, "frame");
    out.Cylinder({5, h + 3, -1}, {5, h + 3, 2}, 0.6f, "tools");
    out.Cylinder({2, h + 3, -1}, {8, h + 3, -1}, 0.4f, "tools");
    // The lamp, its arm folded over the bench.
    out.Cylinder({l - 12, h, d - 6}, {l - 12, h + 1, d - 6}, 3, "frame");
    out.Cylinder({l - 12, h + 1, d - 6}, {l - 16, h + 16, d - 10}, 0.5f, "frame");
    out.Object("cone { <" + PovNum(l - 16) + ", " + PovNum(h + 16) + ", " + PovNum(d - 10) + ">, 1, <" +
                   PovNum(l - 20) + ", " + PovNum(h + 12) + ", " + PovNum(d - 13) + ">, 3.5 open }",
               {l - 24, h + 8, d - 17}, {l - 12, h + 17, d - 6}, "frame");
    // A coil of wire and papers.
    for (int k = 0; k < 3; ++k)
        out.Torus({l * 0.4f, h + 0.5f + k * 0.7f, d * 0.45f}, 4.5f - k * 0.3f, 0.35f, {}, "coil");
    out.Box({l * 0.55f, h, 3}, {l * 0.55f + 9, h + 0.2f, 15}, "paper");
    out.BeginGroup();
    out.Box({l * 0.2f, h + 0.1f, 4}, {l * 0.2f + 9, h + 0.3f, 16}, "paper");
    out.EndGroup({0, 18, 0}, {l * 0.2f + 4, h, 10});
}
