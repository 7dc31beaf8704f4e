#include "PartMakers.h"

// A floor grating: a frame and bars across it with a cross bar under them, `width` along x,
// `length` along z, set into the floor so its top is y = 0.
void MakeGrating(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 40), l = p.Number("length", 60), bar = p.Number("bar", 1.2f);
    out.Slot("pit", "pigment { rgb 0.01 } finish { ambient 0 diffuse 0.2 }");
    out.Box({0.5f, -8, 0.5f}, {w - 0.5f, -7, l - 0.5f}, "pit");
    out.Box({0, -1.5f, 0}, {w, 0, 1.5f});
    out.Box({0, -1.5f, l - 1.5f}, {w, 0, l});
    out.Box({0, -1.5f, 0}, {1.5f, 0, l});
    out.Box({w - 1.5f, -1.5f, 0}, {w, 0, l});
    for (float x = 1.5f + bar * 2; x < w - 1.5f; x += bar * 3)
        out.Box({x, -1.5f, 1.5f}, {x + bar * 0.6f, -0.05f, l - 1.5f});
    for (float z = 10; z < l - 5; z += 15)
        out.Box({1.5f, -1.6f, z}, {w - 1.5f, -0.6f, z + bar * 0.6f});
}
