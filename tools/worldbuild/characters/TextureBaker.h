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
// point of the body, lit by a soft top light with ambient occlusion taken from the body's
// distance field, because the game draws characters with lighting off. Empty texels take the
// colour of their nearest painted neighbours so filtering never bleeds black into a seam.
class TextureBaker {
public:
    TextureBaker(const BodyShape& shape, const Wardrobe& wardrobe, int boneCount, float height);

    ArgbImage Bake(const CharacterMesh& mesh, int size) const;

private:
    float Light(const platform::Vec3& p, const platform::Vec3& n) const;
    int NearestBone(const platform::Vec3& p) const;
    static void Dilate(ArgbImage& image, std::vector<std::uint8_t>& painted);

    const BodyShape& shape_;
    const Wardrobe& wardrobe_;
    int boneCount_ = 0;
    float height_ = 1;
};
