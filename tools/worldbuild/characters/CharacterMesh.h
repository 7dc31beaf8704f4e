#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "characters/BodyShape.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

inline constexpr int kMaxInfluences = 4;

struct SkinInfluence {
    std::array<int, kMaxInfluences> bone{};     // -1 for an unused slot
    std::array<float, kMaxInfluences> weight{}; // sums to 1 over the used slots
};

// The character's skin in the bind pose: welded surface, normals, texture coordinates, up to
// four bone influences per vertex, and the body part (bone) each vertex belongs to.
struct CharacterMesh {
    std::vector<platform::Vec3> positions;
    std::vector<platform::Vec3> normals;
    std::vector<platform::Vec2> uvs;
    std::vector<std::array<std::uint32_t, 3>> triangles;
    std::vector<SkinInfluence> skin;
    std::vector<int> part;

    // cell: the size of the polygonising grid; tolerance: how far thinning the grid's
    // triangles may move the surface; both in world units.
    static CharacterMesh Build(const BodyShape& shape, const Skeleton& skeleton, float cell, float tolerance,
                               float blendWidth);
};
