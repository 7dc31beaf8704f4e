#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "characters/MeshDecimator.h"
#include "characters/SurfaceNets.h"

namespace {

using platform::Vec3;

struct Solid {
    std::string name;
    std::function<float(const Vec3&)> field;
    Vec3 low, high;
    float tolerance;
    double keepAtMost; // of the grid's triangles
};

float Sphere(const Vec3& p)
{
    return platform::Length(p) - 10.0f;
}

float Box(const Vec3& p)
{
    const Vec3 q{std::fabs(p.x) - 8.0f, std::fabs(p.y) - 5.0f, std::fabs(p.z) - 3.0f};
    const Vec3 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return platform::Length(out) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

// Rings have a hole, which a careless collapse pinches shut; a thin one thinned by more than
// its own thickness would fold flat.
float Ring(const Vec3& p)
{
    const float r = std::sqrt(p.x * p.x + p.z * p.z) - 7.3f;
    return std::sqrt(r * r + p.y * p.y) - 2.7f;
}

float ThinRing(const Vec3& p)
{
    const float r = std::sqrt(p.x * p.x + p.z * p.z) - 7.3f;
    return std::sqrt(r * r + p.y * p.y) - 1.2f;
}

Vec3 Gradient(const std::function<float(const Vec3&)>& f, const Vec3& p)
{
    constexpr float h = 1e-3f;
    return platform::Normalize({f({p.x + h, p.y, p.z}) - f({p.x - h, p.y, p.z}),
                                f({p.x, p.y + h, p.z}) - f({p.x, p.y - h, p.z}),
                                f({p.x, p.y, p.z + h}) - f({p.x, p.y, p.z - h})});
}

// The edges not met once in each direction: holes, seams of more than two triangles, flips.
std::size_t OpenEdges(const TriangleMesh& mesh)
{
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (const auto& t : mesh.triangles)
        for (std::size_t e = 0; e < 3; ++e)
            ++edges[{t[e], t[(e + 1) % 3]}];
    return static_cast<std::size_t>(std::count_if(edges.begin(), edges.end(), [&](const auto& edge) {
        return edge.second != 1 || edges.count({edge.first.second, edge.first.first}) != 1;
    }));
}

class MeshDecimatorTest : public testing::TestWithParam<Solid> {};

TEST_P(MeshDecimatorTest, ThinsTheSkinWithinTheToleranceOpeningNothingAndFacingOut)
{
    const Solid& s = GetParam();
    const TriangleMesh grid = SurfaceNets::Polygonize(
        s.field, [&](const Vec3& p) { return Gradient(s.field, p); }, s.low, s.high, 0.5f);
    const TriangleMesh thin = MeshDecimator::Simplify(grid, s.tolerance);

    EXPECT_LE(static_cast<double>(thin.triangles.size()), s.keepAtMost * static_cast<double>(grid.triangles.size()));
    EXPECT_GT(thin.triangles.size(), 4u);

    // A grid may hold a pinch or two of its own; thinning never adds one.
    EXPECT_LE(OpenEdges(thin), OpenEdges(grid));

    // Every triangle lies on the surface within the tolerance and faces out of it.
    for (const auto& t : thin.triangles) {
        const Vec3 &a = thin.positions[t[0]], &b = thin.positions[t[1]], &c = thin.positions[t[2]];
        const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
        ASSERT_LE(std::fabs(s.field(centre)), s.tolerance + 0.02f);
        ASSERT_GT(platform::Dot(platform::Cross(b - a, c - a), Gradient(s.field, centre)), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Solids, MeshDecimatorTest,
                         testing::Values(Solid{"Sphere", Sphere, {-11, -11, -11}, {11, 11, 11}, 0.1f, 0.5},
                                         Solid{"CoarseSphere", Sphere, {-11, -11, -11}, {11, 11, 11}, 0.5f, 0.1},
                                         Solid{"Box", Box, {-9, -6, -4}, {9, 6, 4}, 0.1f, 0.1},
                                         Solid{"Ring", Ring, {-12, -4, -12}, {12, 4, 12}, 0.1f, 0.5},
                                         Solid{"ThinRing", ThinRing, {-12, -4, -12}, {12, 4, 12}, 2.0f, 0.5},
                                         // No limit but the shape's: only the guards keep it a skin.
                                         Solid{"RingToTheBone", Ring, {-12, -4, -12}, {12, 4, 12}, 100.0f, 0.05}),
                         [](const auto& info) { return info.param.name; });

} // namespace
