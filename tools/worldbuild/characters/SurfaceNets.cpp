/*
 * Turns a scalar field, negative inside, into a triangle mesh with one vertex per grid cell that
 * the surface cuts. Polygonize samples the field at the grid points, then gives every cell of
 * mixed sign a vertex at the mean of its edge crossings, pulled onto the surface with the
 * gradient. A last pass joins the four cells around each crossed grid edge into two triangles,
 * finding the vertices through cellVertex, so that table must be complete first. Neighbouring
 * quads share vertices.
 */
#include "characters/SurfaceNets.h"

#include <cmath>

using platform::Vec3;

namespace {

struct Grid {
    int nx, ny, nz;
    Vec3 low;
    float cell;
    std::size_t Index(int i, int j, int k) const
    {
        // x runs fastest, then y, then z: with nx = 10 and ny = 5, point (2, 3, 1) is (1 * 5 + 3)
        // * 10 + 2 = 82.
        return (static_cast<std::size_t>(k) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(nx) +
               static_cast<std::size_t>(i);
    }
    Vec3 Point(int i, int j, int k) const
    {
        return low + Vec3{static_cast<float>(i) * cell, static_cast<float>(j) * cell, static_cast<float>(k) * cell};
    }
};

// Bit 0 of a corner's number is its x step, bit 1 its y and bit 2 its z. The edges below are four
// along x, four along y and four along z.
constexpr int kCorner[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
constexpr int kEdge[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Newton steps along the gradient put a vertex on the surface itself.
Vec3 ProjectToSurface(Vec3 p, const SurfaceNets::Field& field, const SurfaceNets::Gradient& normal, float cell)
{
    const Vec3 start = p;
    for (int step = 0; step < 4; ++step) {
        const float d = field(p);
        if (std::fabs(d) < 1e-3f) break;
        // The step is a full one only if the field is close to a true distance and the normal has
        // unit length and points outwards.
        p = p - normal(p) * d;
    }
    // A vertex that wanders off (thin features) keeps its averaged place.
    return platform::Length(p - start) > cell ? start : p;
}

} // namespace

TriangleMesh SurfaceNets::Polygonize(const Field& field, const Gradient& normal, Vec3 low, Vec3 high, float cell)
{
    // One more point than cells, rounded up so the grid covers the box: a width of 10 with cell 3
    // gives 4 cells and 5 points, the last at 12.
    Grid g{static_cast<int>(std::ceil((high.x - low.x) / cell)) + 1,
           static_cast<int>(std::ceil((high.y - low.y) / cell)) + 1,
           static_cast<int>(std::ceil((high.z - low.z) / cell)) + 1, low, cell};
    std::vector<float> values(static_cast<std::size_t>(g.nx) * static_cast<std::size_t>(g.ny) *
                              static_cast<std::size_t>(g.nz));
    for (int k = 0; k < g.nz; ++k)
        for (int j = 0; j < g.ny; ++j)
            for (int i = 0; i < g.nx; ++i)
                values[g.Index(i, j, k)] = field(g.Point(i, j, k));

    TriangleMesh mesh;
    // Indexed by a cell's lowest corner; -1 means the surface does not cut that cell.
    std::vector<std::int32_t> cellVertex(values.size(), -1);
    for (int k = 0; k + 1 < g.nz; ++k)
        for (int j = 0; j + 1 < g.ny; ++j)
            for (int i = 0; i + 1 < g.nx; ++i) {
                float v[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = values[g.Index(i + kCorner[c][0], j + kCorner[c][1], k + kCorner[c][2])];
                    inside += v[c] < 0 ? 1 : 0;
                }
                // Past this test both signs occur, so at least one edge is crossed and the
                // division by crossings is sound.
                if (inside == 0 || inside == 8) continue;
                Vec3 sum{};
                int crossings = 0;
                for (const auto& e : kEdge) {
                    const float a = v[e[0]], b = v[e[1]];
                    if ((a < 0) == (b < 0)) continue;
                    // Where the linear blend reaches zero: a = -1 and b = 3 give -1 / -4 = 0.25.
                    // The signs differ, so a - b cannot be 0.
                    const float t = a / (a - b);
                    const Vec3 pa = g.Point(i + kCorner[e[0]][0], j + kCorner[e[0]][1], k + kCorner[e[0]][2]);
                    const Vec3 pb = g.Point(i + kCorner[e[1]][0], j + kCorner[e[1]][1], k + kCorner[e[1]][2]);
                    sum = sum + pa + (pb - pa) * t;
                    ++crossings;
                }
                cellVertex[g.Index(i, j, k)] = static_cast<std::int32_t>(mesh.positions.size());
                mesh.positions.push_back(
                    ProjectToSurface(sum * (1.0f / static_cast<float>(crossings)), field, normal, cell));
            }

    // The four cells must come in order around the edge, so that a-c and b-d are the diagonals.
    auto addQuad = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, const Vec3& outward) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        const Vec3& pa = mesh.positions[static_cast<std::size_t>(a)];
        const Vec3& pb = mesh.positions[static_cast<std::size_t>(b)];
        const Vec3& pc = mesh.positions[static_cast<std::size_t>(c)];
        const Vec3& pd = mesh.positions[static_cast<std::size_t>(d)];
        std::array<std::array<std::int32_t, 3>, 2> tris;
        // Splitting along the shorter diagonal avoids long thin triangles.
        if (platform::Length(pa - pc) <= platform::Length(pb - pd))
            tris = {{{a, b, c}, {a, c, d}}};
        else
            tris = {{{a, b, d}, {b, c, d}}};
        for (auto t : tris) {
            const Vec3& p0 = mesh.positions[static_cast<std::size_t>(t[0])];
            const Vec3 n = platform::Cross(mesh.positions[static_cast<std::size_t>(t[1])] - p0,
                                           mesh.positions[static_cast<std::size_t>(t[2])] - p0);
            if (platform::Length(n) < 1e-6f) continue;
            // Swapping two corners flips the normal, so each triangle's cross product points out
            // of the solid whatever order the cells came in.
            if (platform::Dot(n, outward) < 0) std::swap(t[1], t[2]);
            mesh.triangles.push_back(
                {static_cast<std::uint32_t>(t[0]), static_cast<std::uint32_t>(t[1]), static_cast<std::uint32_t>(t[2])});
        }
    };
    auto at = [&](int i, int j, int k) {
        return cellVertex[g.Index(i, j, k)];
    };
    // Starts at 1 because an edge's quad needs the cells one step lower on the other two axes. A
    // surface that reaches the outer layer of the grid stays open there, so the box needs a margin
    // around the shape.
    for (int k = 1; k + 1 < g.nz; ++k)
        for (int j = 1; j + 1 < g.ny; ++j)
            for (int i = 1; i + 1 < g.nx; ++i) {
                const float v0 = values[g.Index(i, j, k)];
                const bool in0 = v0 < 0;
                // The outward direction of a crossed edge points from its inside end to its outside end.
                if (in0 != (values[g.Index(i + 1, j, k)] < 0))
                    addQuad(at(i, j - 1, k - 1), at(i, j, k - 1), at(i, j, k), at(i, j - 1, k),
                            Vec3{in0 ? 1.0f : -1.0f, 0, 0});
                // Each point looks only along its +x, +y and +z edges, so no edge is handled
                // twice.
                if (in0 != (values[g.Index(i, j + 1, k)] < 0))
                    addQuad(at(i - 1, j, k - 1), at(i, j, k - 1), at(i, j, k), at(i - 1, j, k),
                            Vec3{0, in0 ? 1.0f : -1.0f, 0});
                if (in0 != (values[g.Index(i, j, k + 1)] < 0))
                    addQuad(at(i - 1, j - 1, k), at(i, j - 1, k), at(i, j, k), at(i - 1, j, k),
                            Vec3{0, 0, in0 ? 1.0f : -1.0f});
            }
    return mesh;
}
