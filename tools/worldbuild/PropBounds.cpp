/*
 * Computes axis-aligned boxes round props. Each shape is first boxed in its own coordinates, then
 * the corners of that box are rotated, moved and boxed again, and a group merges the boxes of its
 * members. An unknown shape gives an empty box, which the group skips.
 */
#include "PropBounds.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

void Bounds::Add(const Vec3& p)
{
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

std::vector<Vec3> Bounds::Corners() const
{
    std::vector<Vec3> out;
    // Each bit of i picks low or high for one axis: 5 is high x, low y, high z.
    for (int i = 0; i < 8; ++i)
        out.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    return out;
}

namespace {

// POV-Ray's "rotate <x, y, z>": about x, then y, then z, in degrees, in its left-handed frame.
Vec3 Rotate(Vec3 p, const Vec3& degrees)
{
    const float k = 3.14159265f / 180;
    float c = std::cos(degrees.x * k), s = std::sin(degrees.x * k);
    p = {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    c = std::cos(degrees.y * k), s = std::sin(degrees.y * k);
    p = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    c = std::cos(degrees.z * k), s = std::sin(degrees.z * k);
    p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    return p;
}

}  // namespace

Bounds PropBounds(const RoomProp& p)
{
    Bounds local;
    if (p.shape == "box") {
        local.Add(p.a);
        local.Add(p.b);
    } else if (p.shape == "cylinder" || p.shape == "cone") {
        // Padding both ends by the larger radius on all axes holds whichever way the axis points,
        // at the cost of a looser box.
        float r = std::max(p.radius, p.radius2);
        for (const Vec3& c : {p.a, p.b}) {
            local.Add(c - Vec3{r, r, r});
            local.Add(c + Vec3{r, r, r});
        }
    } else if (p.shape == "sphere") {
        local.Add(p.a - Vec3{p.radius, p.radius, p.radius});
        local.Add(p.a + Vec3{p.radius, p.radius, p.radius});
    } else if (p.shape == "torus") {
        // The ring lies flat: radii 3 and 1 reach 4 in x and z but 1 in y.
        float r = p.radius + p.radius2;
        local.Add(p.a - Vec3{r, p.radius2, r});
        local.Add(p.a + Vec3{r, p.radius2, r});
    } else if (p.shape == "mesh") {
        for (const Vec3& v : p.points)
            local.Add(v);
    } else if (p.shape == "lathe") {
        for (const Vec3& v : p.points) {
            // The profile turns about the y axis, so its x serves as a radius in both x and z.
            local.Add({-v.x, v.y, -v.x});
            local.Add({v.x, v.y, v.x});
        }
    } else if (p.shape == "prism") {
        for (const Vec3& v : p.points) {
            local.Add({v.x, p.a.y, v.y});
            local.Add({v.x, p.b.y, v.y});
        }
    }
    if (local.Empty())
        return local;
    Bounds world;
    // Rotation comes before translation, so a prop turns about its own origin.
    for (const Vec3& c : local.Corners())
        world.Add(Rotate(c, p.rotate) + p.translate);
    return world;
}

Bounds GroupBounds(const std::vector<const RoomProp*>& props)
{
    Bounds all;
    for (const RoomProp* p : props) {
        Bounds b = PropBounds(*p);
        if (!b.Empty()) {
            all.Add(b.lo);
            all.Add(b.hi);
        }
    }
    return all;
}
