#include "PartMakers.h"

#include <string>

using platform::Vec3;

// Paint or paper on a surface, facing -z from z = 0, centred on x = 0: "stencil" letters
// sprayed on (`text`), "poster" a sheet with a heading, a picture block and lines of print,
// "stripes" a hazard band `width` by `height`.
void MakeDecal(const PartParams& p, PartWriter& out)
{
    const std::string kind = p.Word("kind", "stencil"), text = p.Word("text", "07");
    const float w = p.Number("width", 30), h = p.Number("height", 40), size = p.Number("size", 12);
    out.Slot("ink", "pigment { rgb <0.06, 0.05, 0.04> } finish { ambient 0 diffuse 0.7 }");
    out.Slot("picture",
             "pigment { bozo turbulence 0.6 color_map { [0 rgb <0.5, 0.12, 0.06>] [0.6 rgb <0.7, 0.4, 0.12>] "
             "[1 rgb <0.15, 0.1, 0.12>] } scale 4 }");
    out.Slot("stripes",
             "pigment { gradient x color_map { [0 rgb <0.85, 0.6, 0.08>] [0.5 rgb <0.85, 0.6, 0.08>] "
             "[0.5 rgb 0.03] [1 rgb 0.03] } scale 5 rotate <0, 0, 45> }");
    if (kind == "poster") {
        out.Box({-w / 2, 0, -0.12f}, {w / 2, h, 0});
        out.Text(text, {0, h * 0.88f, -0.14f}, h * 0.08f, 0.02f, {}, "ink");
        out.Box({-w * 0.4f, h * 0.35f, -0.14f}, {w * 0.4f, h * 0.8f, -0.12f}, "picture");
        for (int k = 0; k < 5; ++k)
            out.Box({-w * 0.4f, h * (0.08f + k * 0.05f), -0.14f},
                    {w * (0.4f - 0.12f * (k % 2)), h * (0.1f + k * 0.05f), -0.12f}, "ink");
        return;
    }
    if (kind == "stripes") {
        out.Box({-w / 2, 0, -0.1f}, {w / 2, h, 0}, "stripes");
        return;
    }
    out.Text(text, {0, size / 2, -0.06f}, size, 0.05f, {}, "main");
}
