#include "PartMakers.h"

#include <cmath>

using platform::Vec3;

// A pipe run through `points` (x, y, z each): straight lengths with flanged joints where it
// bends, brackets and flanges every `flangeStep` along, and a hand wheel at point `valve`
// (from 1; 0: none).
void MakePipe(const PartParams& p, PartWriter& out)
{
    std::vector<Vec3> points = p.Points("points");
    const float r = p.Number("radius", 3);
    const float step = p.Number("flangeStep", 60);
    const int valve = p.Count("valve", 0);
    out.Slot("flange", "T_Chrome_4A");
    out.Slot("valve", "pigment { rgb <0.45, 0.06, 0.04> } finish { specular 0.4 }");
    if (points.size() < 2) points = {{0, 0, 0}, {100, 0, 0}};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        out.Cylinder(a, b, r, "main");
        const float length = Length(b - a);
        const Vec3 dir = (b - a) * (1.0f / std::max(length, 0.001f));
        for (float t = step; t < length - r * 2; t += step) {
            const Vec3 c = a + dir * t;
            out.Cylinder(c - dir * (r * 0.25f), c + dir * (r * 0.25f), r * 1.35f, "flange");
        }
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        out.Sphere(points[i], r * 1.25f, "flange");
    if (valve >= 1 && valve <= static_cast<int>(points.size())) {
        const Vec3 c = points[static_cast<std::size_t>(valve - 1)];
        const Vec3 dir = Normalize(points[valve < static_cast<int>(points.size()) ? valve : valve - 2] - c);
        // The wheel stands off the pipe on a stem, across the run.
        const Vec3 side = std::fabs(dir.y) > 0.9f ? Vec3{0, 0, -1} : Vec3{0, 1, 0};
        const Vec3 hub = c + side * (r * 3);
        out.Cylinder(c, hub, r * 0.3f, "flange");
        out.Cylinder(c - dir * (r * 0.6f), c + dir * (r * 0.6f), r * 1.5f, "flange");
        const float wheel = r * 2.2f;
        const float yaw = std::atan2(side.x, side.z) * 180 / 3.14159265f;
        Vec3 tilt = std::fabs(side.y) > 0.9f ? Vec3{0, 0, 0} : Vec3{90, yaw, 0};
        out.Torus(hub, wheel, r * 0.28f, tilt, "valve");
        out.Cylinder(hub - Vec3{wheel, 0, 0}, hub + Vec3{wheel, 0, 0}, r * 0.2f, "valve");
        out.Cylinder(hub - Vec3{0, 0, wheel}, hub + Vec3{0, 0, wheel}, r * 0.2f, "valve");
    }
}
