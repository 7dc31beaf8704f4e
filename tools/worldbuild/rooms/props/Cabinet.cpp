/*
 * Stacks a dark plinth, a case and equal drawer fronts standing out to -z, all sized from the
 * part's parameters.
 */
#include "PartMakers.h"

using platform::Vec3;

// A filing cabinet or tool chest: a steel case of `drawers` drawers with pulls and card slots.
void MakeCabinet(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 18), h = p.Number("height", 48), d = p.Number("depth", 24);
    const int drawers = p.Count("drawers", 4);
    out.Slot("handle", "T_Chrome_2A");
    out.Slot("dark", "pigment { rgb 0.02 } finish { ambient 0 diffuse 0.3 }");
    out.Box({0, 0, 0.5f}, {w, 2, d}, "dark");
    out.RoundBox({0, 2, 0}, {w, h, d}, 0.05f, "main");
    const float step = (h - 3) / static_cast<float>(drawers);
    for (int i = 0; i < drawers; ++i) {
        // The 0.6 leaves a gap between fronts: by default step is 11.25, so the first spans 2.5 to
        // 13.15 and the next starts at 13.75.
        const float y0 = 2.5f + i * step, y1 = y0 + step - 0.6f;
        out.RoundBox({0.6f, y0, -0.7f}, {w - 0.6f, y1, 0.1f}, 0.15f, "main");
        const float mid = (y0 + y1) / 2;
        out.Cylinder({w / 2 - 3, mid + step * 0.15f, -1.3f}, {w / 2 + 3, mid + step * 0.15f, -1.3f}, 0.45f, "handle");
        // At that step its top is 5.21 above mid, just under the front's edge at 5.33.
        out.Box({w / 2 - 2, mid + step * 0.25f + 1, -0.85f}, {w / 2 + 2, mid + step * 0.25f + 2.4f, -0.7f}, "dark");
    }
}
