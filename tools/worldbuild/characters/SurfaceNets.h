#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

struct TriangleMesh {
    std::vector<platform::Vec3> positions;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

// Turns the zero level of a distance field (negative inside) into a welded triangle mesh: one
// vertex per grid cell that the surface crosses, pulled onto the surface, and two triangles per
// crossed grid edge. Triangles wind clockwise seen from outside (the front faces of a
// left-handed renderer).
class SurfaceNets {
public:
    using Field = std::function<float(const platform::Vec3&)>;
    using Gradient = std::function<platform::Vec3(const platform::Vec3&)>;

    static TriangleMesh Polygonize(const Field& field, const Gradient& normal, platform::Vec3 low, platform::Vec3 high,
                                   float cell);
};
