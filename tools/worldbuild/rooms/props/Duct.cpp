#include "PartMakers.h"

// A square air duct along x from 0 to `length`, `width` by `height` in section, with folded
// seams every `seam` and a louvred grille at `grille` along (0: none).
void MakeDuct(const PartParams& p, PartWriter& out)
{
    const float l = p.Number("length", 200), w = p.Number("width", 20), h = p.Number("height", 14);
    const float seam = p.Number("seam", 40), grille = p.Number("grille", 0);
    out.Slot("seam", "T_Chrome_4A");
    out.Slot("dark", "pigment { rgb 0.015 } finish { ambient 0 diffuse 0.3 }");
    out.RoundBox({0, 0, 0}, {l, h, w}, 0.04f);
    for (float x = seam; x < l; x += seam)
        out.Box({x - 0.6f, -0.4f, -0.4f}, {x + 0.6f, h + 0.4f, w + 0.4f}, "seam");
    if (grille > 0) {
        out.Box({grille - 8, -0.6f, w * 0.2f}, {grille + 8, 0.1f, w * 0.8f}, "dark");
        for (float x = grille - 7; x < grille + 7; x += 2)
            out.Box({x, -0.9f, w * 0.2f}, {x + 0.8f, 0, w * 0.8f}, "seam");
    }
}
