#include "PartMakers.h"

// A bench of `slats` slats on steel legs, `length` along x from 0, its front at z = 0.
void MakeBench(const PartParams& p, PartWriter& out)
{
    const float l = p.Number("length", 70), d = p.Number("depth", 14), h = p.Number("height", 17);
    const int slats = p.Count("slats", 3);
    out.Slot("legs", "T_Chrome_4A");
    const float gap = 0.6f, slat = (d - gap * (slats - 1)) / static_cast<float>(slats);
    for (int i = 0; i < slats; ++i)
        out.RoundBox({0, h - 1.4f, i * (slat + gap)}, {l, h, i * (slat + gap) + slat}, 0.3f);
    for (float x : {4.0f, l - 5})
        for (float z : {1.5f, d - 2.5f})
            out.Box({x, 0, z}, {x + 1, h - 1.4f, z + 1}, "legs");
    out.Box({3, 4, 1.5f}, {l - 3, 5, 2.5f}, "legs");
    out.Box({3, 4, d - 2.5f}, {l - 3, 5, d - 1.5f}, "legs");
}
