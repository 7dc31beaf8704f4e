#include "PartMakers.h"

#include <string>

// A steel drum: a lathed body bulging a little, rolled hoops, a rim and a bung on its lid.
void MakeBarrel(const PartParams& p, PartWriter& out)
{
    const float r = p.Number("radius", 11), h = p.Number("height", 34);
    out.Slot("hoop", "T_Chrome_4A");
    out.Slot("dark", "pigment { rgb 0.03 }");
    const std::string pts = "<0, 0>, <" + PovNum(r * 0.96f) + ", 0>, <" + PovNum(r) + ", 1>, <" + PovNum(r * 1.02f) +
                            ", " + PovNum(h / 2) + ">, <" + PovNum(r) + ", " + PovNum(h - 1) + ">, <" +
                            PovNum(r * 0.96f) + ", " + PovNum(h) + ">, <0, " + PovNum(h) + ">";
    out.Object("lathe { linear_spline 7, " + pts + " }", {-r * 1.02f, 0, -r * 1.02f}, {r * 1.02f, h, r * 1.02f});
    for (float y : {h * 0.33f, h * 0.66f})
        out.Torus({0, y, 0}, r * 1.02f, 0.5f, {}, "hoop");
    out.Torus({0, h - 0.2f, 0}, r * 0.94f, 0.6f, {}, "hoop");
    out.Cylinder({r * 0.5f, h - 0.5f, 0}, {r * 0.5f, h + 0.6f, 0}, 1.2f, "dark");
}
