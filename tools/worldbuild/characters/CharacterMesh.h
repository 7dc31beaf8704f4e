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

    // How finely the skin is made, in world units: the polygonising grid, how far thinning its
    // triangles may move the surface, and how far on the face and hands (within a cell of the
    // head's and hands' flesh).
    struct Detail {
        float cell = 1.6f;
        float tolerance = 0.8f;
        float featureTolerance = 0.8f;
    };
    static CharacterMesh Build(const BodyShape& shape, const Skeleton& skeleton, const Detail& detail,
                               float blendWidth);
};
