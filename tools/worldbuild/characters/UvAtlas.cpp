/*
 * Unwraps a mesh by sorting its triangles into charts by body part and dominant normal axis, and
 * flattening each chart along its axis. One texel density serves all charts, so detail stays even
 * over the body; it starts from an estimate and shrinks until Pack finds room for everything. Only
 * then are the output vertices written, from the origins Pack left in the charts. Bounds and final
 * coordinates both come from Project with the chart's axis, which keeps them consistent.
 */
#include "characters/UvAtlas.h"

#include <algorithm>
#include <cmath>
#include <map>

using platform::Vec2;
using platform::Vec3;

namespace {

// Bounds are in projected mesh units and start inverted, so the first point sets both corners. The
// origin is valid only after a successful Pack.
struct Chart {
    std::vector<std::size_t> triangles;
    int axis = 0;
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    Vec2 origin; // placement in texels
};

// Axis 0..5: +x, -x, +y, -y, +z, -z. The projection keeps the image upright and unmirrored
// as seen from outside along the axis.
Vec2 Project(const Vec3& p, int axis)
{
    switch (axis) {
        case 0: return {p.z, -p.y};
        case 1: return {-p.z, -p.y};
        case 2: return {p.x, p.z};
        case 3: return {p.x, -p.z};
        case 4: return {-p.x, -p.y};
        default: return {p.x, -p.y};
    }
}

// Ties go to x, then y. A normal of (0.2, -0.9, 0.4) gives 3, and the zero normal of a degenerate
// triangle gives 0.
int DominantAxis(const Vec3& n)
{
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax >= ay && ax >= az) return n.x >= 0 ? 0 : 1;
    if (ay >= az) return n.y >= 0 ? 2 : 3;
    return n.z >= 0 ? 4 : 5;
}

// Shelf packing of the charts at a density; false when they do not fit the square.
bool Pack(std::vector<Chart*>& charts, float density, int size, int gutter)
{
    int x = 0, y = 0, shelf = 0;
    for (Chart* c : charts) {
        // The gutter is added on both sides and does not shrink with the density: 10 units at
        // density 5 with a gutter of 2 take 50 + 4 + 1 = 55 texels.
        const int w = static_cast<int>(std::ceil((c->high.x - c->low.x) * density)) + 2 * gutter + 1;
        const int h = static_cast<int>(std::ceil((c->high.y - c->low.y) * density)) + 2 * gutter + 1;
        if (w > size) return false;
        if (x + w > size) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > size) return false;
        // The origin lies inside the gutter. A failed attempt may leave some origins set; the next
        // attempt overwrites them.
        c->origin = {static_cast<float>(x + gutter), static_cast<float>(y + gutter)};
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

} // namespace

UvAtlas::Result UvAtlas::Build(const std::vector<Vec3>& positions,
                               const std::vector<std::array<std::uint32_t, 3>>& triangles,
                               const std::vector<int>& partOfTriangle, int referenceSize, int gutter)
{
    // An ordered map makes the chart order repeatable, and its elements stay put, so the pointers
    // gathered below remain valid.
    std::map<std::pair<int, int>, Chart> byKey;
    float area = 0;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const auto& tri = triangles[t];
        const Vec3 n = platform::Cross(positions[tri[1]] - positions[tri[0]], positions[tri[2]] - positions[tri[0]]);
        area += platform::Length(n) * 0.5f;
        Chart& c = byKey[{partOfTriangle[t], DominantAxis(n)}];
        c.axis = DominantAxis(n);
        c.triangles.push_back(t);
        for (std::uint32_t v : tri) {
            const Vec2 q = Project(positions[v], c.axis);
            c.low = {std::min(c.low.x, q.x), std::min(c.low.y, q.y)};
            c.high = {std::max(c.high.x, q.x), std::max(c.high.y, q.y)};
        }
    }
    std::vector<Chart*> charts;
    for (auto& [key, chart] : byKey)
        charts.push_back(&chart);
    // Tallest first, so charts of similar height share a shelf and waste little room. Equal
    // heights keep the map's order.
    std::stable_sort(charts.begin(), charts.end(),
                     [](const Chart* a, const Chart* b) { return a->high.y - a->low.y > b->high.y - b->low.y; });
    const float size = static_cast<float>(referenceSize);
    // Aims at filling 70 percent of the square: a side of 1000 and an area of 7000 give sqrt(100)
    // = 10 texels per unit. The lower limit on the area avoids dividing by zero.
    float density = std::sqrt(size * size * 0.7f / std::max(area, 1.0f));
    while (!Pack(charts, density, referenceSize, gutter))
        density *= 0.97f;

    Result r;
    for (Chart* c : charts) {
        // Starts afresh for each chart: a vertex is shared inside a chart but written again for
        // the next one, where it needs other coordinates.
        std::map<std::uint32_t, std::uint32_t> local;
        for (std::size_t t : c->triangles) {
            std::array<std::uint32_t, 3> out{};
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = triangles[t][static_cast<std::size_t>(k)];
                // The index offered is that of the next output vertex and is used only if the
                // vertex is new to this chart.
                auto [it, added] = local.try_emplace(v, static_cast<std::uint32_t>(r.sourceVertex.size()));
                if (added) {
                    const Vec2 q = Project(positions[v], c->axis);
                    r.sourceVertex.push_back(v);
                    r.uvs.push_back({(c->origin.x + (q.x - c->low.x) * density) / size,
                                     (c->origin.y + (q.y - c->low.y) * density) / size});
                }
                out[static_cast<std::size_t>(k)] = it->second;
            }
            r.triangles.push_back(out);
        }
    }
    return r;
}
