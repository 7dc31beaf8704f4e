#include "PartMakers.h"

using platform::Vec3;

// A tube monitor: a deep housing tapering back, a curved screen behind a bezel, two knobs. The
// screen faces -z; `size` is its width.
void MakeMonitor(const PartParams& p, PartWriter& out)
{
    const float s = p.Number("size", 16);
    out.Slot("screen",
             "pigment { rgb <0.015, 0.025, 0.022> } finish { ambient 0 diffuse 0.2 specular 0.8 "
             "roughness 0.004 reflection 0.06 }");
    out.Slot("knob", "pigment { rgb 0.03 } finish { specular 0.4 }");
    const float h = s * 0.8f;
    out.RoundBox({-s / 2, 0, 0}, {s / 2, h, s * 0.55f}, 0.12f, "main");
    // The tube's back: a cut cone.
    out.Object("cone { <0, " + PovNum(h / 2) + ", " + PovNum(s * 0.5f) + ">, " + PovNum(h * 0.45f) + ", <0, " +
                   PovNum(h / 2) + ", " + PovNum(s * 1.05f) + ">, " + PovNum(h * 0.22f) + " }",
               {-h * 0.45f, h * 0.05f, s * 0.5f}, {h * 0.45f, h * 0.95f, s * 1.05f}, "main");
    out.Object("intersection { sphere { <0, " + PovNum(h / 2) + ", " + PovNum(s * 1.6f) + ">, " + PovNum(s * 1.7f) +
                   " } box { <" + PovNum(-s * 0.4f) + ", " + PovNum(h * 0.1f) + ", " + PovNum(-s * 0.12f) + ">, <" +
                   PovNum(s * 0.4f) + ", " + PovNum(h * 0.86f) + ", 0.5> } }",
               {-s * 0.4f, h * 0.1f, -s * 0.1f}, {s * 0.4f, h * 0.86f, 0.5f}, "screen");
    out.Cylinder({s * 0.42f, h * 0.2f, -0.1f}, {s * 0.42f, h * 0.2f, -0.9f}, s * 0.03f, "knob");
    out.Cylinder({s * 0.42f, h * 0.32f, -0.1f}, {s * 0.42f, h * 0.32f, -0.9f}, s * 0.03f, "knob");
}
