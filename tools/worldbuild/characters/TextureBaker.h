#pragma once

#include <cstdint>
#include <vector>

#include "characters/BodyShape.h"
#include "characters/CharacterMesh.h"
#include "characters/Wardrobe.h"

struct ArgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top down
};

// Paints the character's texture: each texel of each triangle gets the wardrobe's colour at its
// point of the body, shaded, because the game only tints characters with its room's light: a
// sky over a dark floor, a key light from above in front, sides falling away, and the sky shut
// out where the body hides it from itself (under the arms, the chin, between the legs), found
// by marching rays through the body's distance field from every vertex. Empty texels take the
// colour of their nearest painted neighbours so filtering never bleeds black into a seam.
class TextureBaker {
public:
    TextureBaker(const BodyShape& shape, const Wardrobe& wardrobe, int boneCount, float height);

    ArgbImage Bake(const CharacterMesh& mesh, int size) const;

private:
    // Per vertex, how much of the sky it sees (0 to 1).
    std::vector<float> Openness(const CharacterMesh& mesh) const;
    float VertexOpenness(const platform::Vec3& p, const platform::Vec3& n) const;
    float Light(const platform::Vec3& p, const platform::Vec3& n, float openness) const;
    int NearestBone(const platform::Vec3& p, int piece) const;
    static void Dilate(ArgbImage& image, std::vector<std::uint8_t>& painted);

    const BodyShape& shape_;
    const Wardrobe& wardrobe_;
    int boneCount_ = 0;
    float height_ = 1;
};
