#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A sign plate on a wall, facing -z from z = 0, centred on x = 0, its bottom at y = 0: raised
// letters (`text`, a second line `text2`), a border, screws; "stripes" 1 edges it with hazard
// stripes.
void MakeSign(const PartParams& p, PartWriter& out)
{
    const std::string text = p.Word("text", "DANGER"), text2 = p.Word("text2", "");
    const float w = p.Number("width", 40), h = p.Number("height", 14), size = p.Number("size", h * 0.45f);
    const bool stripes = p.Number("stripes", 0) > 0;
    out.Slot("letters", "pigment { rgb <0.9, 0.85, 0.7> } finish { ambient 0 diffuse 0.8 }");
    out.Slot("screw", "T_Chrome_2A");
    out.Slot("stripes",
             "pigment { gradient x color_map { [0 rgb <0.85, 0.6, 0.08>] [0.5 rgb <0.85, 0.6, 0.08>] "
             "[0.5 rgb 0.03] [1 rgb 0.03] } scale 4 rotate <0, 0, 45> }");
    out.RoundBox({-w / 2, 0, -0.5f}, {w / 2, h, 0}, 0.1f);
    if (stripes) {
        out.Box({-w / 2, -2.5f, -0.45f}, {w / 2, 0, 0}, "stripes");
        out.Box({-w / 2, h, -0.45f}, {w / 2, h + 2.5f, 0}, "stripes");
    }
    const float line = text2.empty() ? h / 2 : h * 0.64f;
    out.Text(text, {0, line, -0.55f}, size, 0.1f, {}, "letters");
    if (!text2.empty()) out.Text(text2, {0, h * 0.28f, -0.55f}, size * 0.7f, 0.1f, {}, "letters");
    for (float x : {-w / 2 + 1.2f, w / 2 - 1.2f})
        for (float y : {1.2f, h - 1.2f})
            out.Sphere({x, y, -0.5f}, 0.35f, "screw");
}
