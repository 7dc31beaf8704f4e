#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

// Texture coordinates for a mesh: triangles are grouped into charts (a body part seen from
// one of six axis directions), each chart projected flat along its axis and packed into the
// unit square with a gutter, so no two triangles share texels. Vertices on chart borders are
// duplicated.
class UvAtlas {
public:
    struct Result {
        std::vector<std::uint32_t> sourceVertex; // per output vertex: the input vertex
        std::vector<platform::Vec2> uvs;         // per output vertex, in [0, 1]
        std::vector<std::array<std::uint32_t, 3>> triangles;
    };

    // partOfTriangle groups triangles by body part; referenceSize is the texture width in
    // texels that the gutter (in texels) is measured for.
    static Result Build(const std::vector<platform::Vec3>& positions,
                        const std::vector<std::array<std::uint32_t, 3>>& triangles,
                        const std::vector<int>& partOfTriangle, int referenceSize, int gutter);
};
