/*
 * Finds how much space props take up, first in the world and then on the screen. PropBounds boxes
 * a shape in its own coordinates, then turns and moves that box as the scene text does;
 * GroupBounds joins several such boxes. ScreenExtent takes a box, cuts it at the near plane,
 * projects it, and measures the part of its outline that lies on the screen. The shape cases have
 * to follow the geometry that PovScene writes, or the boxes no longer fit the rendered picture.
 */
#include "rooms/PropBounds.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

// The box only grows, so points may come in any order and opposite corners need no sorting.
void Bounds::Add(const Vec3& p)
{
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Turns about x, then y, then z, each step working on the result of the one before. The order
// matters: (0, 1, 0) turned by <90, 90, 0> goes to (0, 0, 1) and then to (1, 0, 0), whereas y
// before x would end at (0, 0, 1).
Vec3 PovRotate(Vec3 p, const Vec3& degrees)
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

std::vector<Vec3> Bounds::Corners() const
{
    std::vector<Vec3> out;
    // Bits 0, 1 and 2 of the index choose the high side in x, y and z: corner 5 is high x, low y,
    // high z. ScreenExtent depends on this numbering to find the edges.
    for (int i = 0; i < 8; ++i)
        out.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    return out;
}

namespace {} // namespace

Bounds PropBounds(const RoomProp& p)
{
    Bounds local;
    if (!p.part.scene.empty()) {
        local.Add(p.part.lo);
        local.Add(p.part.hi);
    } else if (p.shape == "box") {
        local.Add(p.a);
        local.Add(p.b);
    } else if (p.shape == "cylinder" || p.shape == "cone") {
        // The radius is added in all directions whatever way the axis points, so the box also
        // reaches one radius past each end.
        float r = std::max(p.radius, p.radius2);
        for (const Vec3& c : {p.a, p.b}) {
            local.Add(c - Vec3{r, r, r});
            local.Add(c + Vec3{r, r, r});
        }
    } else if (p.shape == "sphere" || p.shape == "rock") {
        local.Add(p.a - Vec3{p.radius, p.radius, p.radius});
        local.Add(p.a + Vec3{p.radius, p.radius, p.radius});
    } else if (p.shape == "text") {
        // Letters of the face are at most about as wide as they are high.
        float half = 0.5f * p.radius * static_cast<float>(p.text.size());
        // Four letters at radius 2 give half = 0.5 * 2 * 4 = 4, a box from -4 to 4 across and -1
        // to 1 in height.
        local.Add({-half, -p.radius / 2, 0});
        local.Add({half, p.radius / 2, p.radius2});
    } else if (p.shape == "torus") {
        // The ring lies flat around the y axis: it reaches both radii outwards, but just the
        // tube's radius up and down.
        float r = p.radius + p.radius2;
        local.Add(p.a - Vec3{r, p.radius2, r});
        local.Add(p.a + Vec3{r, p.radius2, r});
    } else if (p.shape == "mesh") {
        for (const Vec3& v : p.points)
            local.Add(v);
    } else if (p.shape == "lathe") {
        for (const Vec3& v : p.points) {
            // The profile is spun around the y axis, so its x is a radius and counts in both x and
            // z.
            local.Add({-v.x, v.y, -v.x});
            local.Add({v.x, v.y, v.x});
        }
    } else if (p.shape == "prism") {
        for (const Vec3& v : p.points) {
            // An outline point's y becomes z in the world, while the heights come from a.y and
            // b.y.
            local.Add({v.x, p.a.y, v.y});
            local.Add({v.x, p.b.y, v.y});
        }
    }
    // The corners of an empty box must not be turned and added, as they would make a box out of
    // nothing.
    if (local.Empty()) return local;
    // The turned box is boxed again, which can leave it looser than the shape: one from -1 to 1
    // turned 45 degrees about y reaches about 1.41 in x and z.
    Bounds world;
    for (const Vec3& c : local.Corners())
        world.Add(PovRotate(c, p.rotate) + p.translate);
    return world;
}

Bounds GroupBounds(const std::vector<const RoomProp*>& props)
{
    Bounds all;
    for (const RoomProp* p : props) {
        Bounds b = PropBounds(*p);
        // The limits of an empty box are no real points and would spoil the union.
        if (!b.Empty()) {
            all.Add(b.lo);
            all.Add(b.hi);
        }
    }
    return all;
}

namespace {

struct ScreenPoint {
    float x, y;
};

float Cross(const ScreenPoint& o, const ScreenPoint& a, const ScreenPoint& b)
{
    // Positive when o, a, b turn counter-clockwise with y up, zero when they lie on one line.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise in a y-up sense (monotone chain).
std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](const ScreenPoint& a, const ScreenPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<ScreenPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A last point that does not make a left turn is dropped; the test includes zero, so
        // points on a straight edge and duplicates go too.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back adds the other side of the outline. The bound lower keeps it from removing
    // points of the first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The walk ends on the point it began with, so that last copy is dropped.
    hull.resize(k - 1);
    return hull;
}

// Keeps the part of a convex polygon where inside(p) holds; cut(a, b) is where the edge a-b
// crosses the boundary.
template <typename Inside, typename Cut>
std::vector<ScreenPoint> ClipPolygon(const std::vector<ScreenPoint>& polygon, Inside inside, Cut cut)
{
    std::vector<ScreenPoint> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ScreenPoint& a = polygon[i];
        const ScreenPoint& b = polygon[(i + 1) % polygon.size()];
        // Corners and cuts are added in walking order, so the result is again a convex polygon. A
        // triangle with one corner outside becomes a quadrilateral, and an empty polygon stays
        // empty.
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(cut(a, b));
    }
    return out;
}

std::vector<ScreenPoint> ClipToScreen(std::vector<ScreenPoint> polygon)
{
    const float width = CameraProjection::kWidth;
    const float height = CameraProjection::kHeight;
    // The divisors here and in atY are not zero, because a cut is requested only for an edge whose
    // ends lie on different sides of the line.
    auto atX = [](float x) {
        return [x](const ScreenPoint& a, const ScreenPoint& b) {
            return ScreenPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    auto atY = [](float y) {
        return [y](const ScreenPoint& a, const ScreenPoint& b) {
            return ScreenPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    polygon = ClipPolygon(
        polygon, [](const ScreenPoint& p) { return p.x >= 0; }, atX(0));
    polygon = ClipPolygon(
        polygon, [&](const ScreenPoint& p) { return p.x <= width; }, atX(width));
    polygon = ClipPolygon(
        polygon, [](const ScreenPoint& p) { return p.y >= 0; }, atY(0));
    return ClipPolygon(
        polygon, [&](const ScreenPoint& p) { return p.y <= height; }, atY(height));
}

} // namespace

bool ScreenExtent(const Bounds& box, const CameraProjection& view, float extent[4])
{
    // Just beyond the near plane, so a cut point still projects in front of the eye.
    const float nearest = CameraProjection::kNear * 1.01f;
    const std::vector<Vec3> corners = box.Corners();
    auto depth = [&](const Vec3& p) {
        return platform::Dot(p - view.Eye(), view.Forward());
    };
    std::vector<ScreenPoint> shown;
    auto show = [&](const Vec3& p) {
        const Vec3 s = view.ToScreen(p);
        shown.push_back({s.x, s.y});
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float d = depth(corners[i]);
        if (d >= nearest) show(corners[i]);
        // The box's edges join corners whose indices differ in one bit.
        for (std::size_t bit = 1; bit < corners.size(); bit <<= 1) {
            // Flipping one bit gives the neighbour along one axis, and skipping j < i visits each
            // of the 12 edges once.
            const std::size_t j = i ^ bit;
            if (j < i) continue;
            const float e = depth(corners[j]);
            // One end is in front of the limit and the other is not, so e - d is not zero. With
            // depths 0 and 4 and a limit of 1 the cut lies a quarter of the way along.
            if ((d < nearest) != (e < nearest))
                show(corners[i] + (corners[j] - corners[i]) * ((nearest - d) / (e - d)));
        }
    }
    // Clipping needs an ordered outline, which the hull makes from the loose points. Measuring the
    // clipped outline, not the raw points, leaves out what lies off the screen.
    const std::vector<ScreenPoint> onScreen = ClipToScreen(ConvexHull(shown));
    if (onScreen.empty()) return false;
    // The order is least x, least y, greatest x, greatest y. When nothing is on the screen the
    // array has been left untouched.
    extent[0] = extent[1] = 1e30f;
    extent[2] = extent[3] = -1e30f;
    for (const ScreenPoint& p : onScreen) {
        extent[0] = std::min(extent[0], p.x);
        extent[1] = std::min(extent[1], p.y);
        extent[2] = std::max(extent[2], p.x);
        extent[3] = std::max(extent[3], p.y);
    }
    // A box seen edge-on along the screen's border is not in view either.
    return extent[2] > extent[0] && extent[3] > extent[1];
}
