#pragma once

#include <string>

#include "characters/BodyShape.h"
#include "characters/CharacterClips.h"
#include "characters/CharacterMesh.h"
#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"

// One character made from its style: skeleton, body, skin mesh and clips, and the files the
// game reads (profile, model, texture, animations).
class CharacterBuilder {
public:
    static constexpr float kCell = 1.6f; // grid of the skin surface, world units
    // How far thinning the grid's triangles may move the skin: a pixel and a half at most where
    // a character stands nearest a camera (330 px tall), with a quarter of the triangles left.
    static constexpr float kSkinTolerance = 0.8f;

    explicit CharacterBuilder(CharacterStyle style);
    CharacterBuilder(const CharacterBuilder&) = delete;
    CharacterBuilder& operator=(const CharacterBuilder&) = delete;

    const CharacterStyle& Style() const { return style_; }
    const Skeleton& Bones() const { return skeleton_; }
    const BodyShape& Shape() const { return shape_; }
    const CharacterMesh& Mesh() const { return mesh_; }
    const CharacterClips& Clips() const { return clips_; }

    // Writes every file into directory; one line on stderr per file that fails.
    bool WriteFiles(const std::string& directory, int textureSize) const;

private:
    CharacterStyle style_;
    Skeleton skeleton_;
    BodyShape shape_;
    CharacterMesh mesh_;
    CharacterClips clips_;
};
