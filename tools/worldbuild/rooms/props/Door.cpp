#include "PartMakers.h"

#include <string>

using platform::Vec3;

// A door in its frame, facing -z from the wall plane z = 0, its opening `width` by `height`
// centred on x = 0: a pressed-steel leaf with a wired window (`window` 1) or a kick plate,
// a lever, a frame with hazard-striped jambs (`stripes` 1) and a lamp box over it.
void MakeDoor(const PartParams& p, PartWriter& out)
{
    const float w = p.Number("width", 40), h = p.Number("height", 74), f = p.Number("frame", 4);
    const bool window = p.Number("window", 0) > 0, stripes = p.Number("stripes", 0) > 0;
    out.Slot("frame", "T_Chrome_4A");
    out.Slot("handle", "T_Chrome_2A");
    out.Slot("glass",
             "pigment { rgbf <0.05, 0.08, 0.08, 0.3> } finish { specular 0.8 roughness 0.004 reflection 0.1 }");
    out.Slot("stripes",
             "pigment { gradient y color_map { [0 rgb <0.85, 0.6, 0.08>] [0.5 rgb <0.85, 0.6, 0.08>] "
             "[0.5 rgb 0.03] [1 rgb 0.03] } scale 6 rotate <0, 0, 45> }");
    out.Slot("lamp", "pigment { rgb <0.9, 0.3, 0.1> } finish { ambient 0 diffuse 0.3 emission 0.6 }");
    out.Box({-w / 2, 0, -0.5f}, {w / 2, h, 0.5f}, "main");
    // Pressed panels.
    out.RoundBox({-w / 2 + 3, h * 0.55f, -1.0f}, {w / 2 - 3, h - 4, -0.4f}, 0.1f, "main");
    out.RoundBox({-w / 2 + 3, 4, -1.0f}, {w / 2 - 3, h * 0.48f, -0.4f}, 0.1f, "main");
    if (window)
        out.Box({-w * 0.2f, h * 0.62f, -1.2f}, {w * 0.2f, h * 0.85f, -0.9f}, "glass");
    else
        out.Box({-w / 2 + 1, 1, -1.2f}, {w / 2 - 1, 9, -0.9f}, "frame");
    out.Box({w / 2 - 6, h * 0.48f - 1, -1.6f}, {w / 2 - 4.5f, h * 0.48f + 4, -1.0f}, "handle");
    out.Cylinder({w / 2 - 5.2f, h * 0.48f + 3, -2.4f}, {w / 2 - 11, h * 0.48f + 3, -2.4f}, 0.7f, "handle");
    const std::string jamb = stripes ? "stripes" : "frame";
    out.Box({-w / 2 - f, 0, -2.5f}, {-w / 2, h + f, 1}, jamb);
    out.Box({w / 2, 0, -2.5f}, {w / 2 + f, h + f, 1}, jamb);
    out.Box({-w / 2 - f, h, -2.5f}, {w / 2 + f, h + f, 1}, "frame");
    out.RoundBox({-5, h + f + 1, -4}, {5, h + f + 5, 0}, 0.3f, "frame");
    out.Box({-4, h + f + 1.6f, -4.2f}, {4, h + f + 4.4f, -3.9f}, "lamp");
}
