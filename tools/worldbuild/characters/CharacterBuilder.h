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
    // The skin drawn when the figure is small on screen: a grid of 1.6 world units, thinned to
    // move the skin a pixel and a half at most at 250 px tall, a quarter of the triangles left.
    static constexpr CharacterMesh::Detail kFarDetail{1.6f, 0.8f, 0.8f};
    // Up close: a grid fine enough for lips, eyelids, ears and fingers, held to a fraction of a
    // pixel at 400 px on the face and hands, as loose as far away elsewhere.
    static constexpr CharacterMesh::Detail kNearDetail{0.5f, 0.8f, 0.1f};

    explicit CharacterBuilder(CharacterStyle style);
    CharacterBuilder(const CharacterBuilder&) = delete;
    CharacterBuilder& operator=(const CharacterBuilder&) = delete;

    const CharacterStyle& Style() const { return style_; }
    const Skeleton& Bones() const { return skeleton_; }
    const BodyShape& Shape() const { return shape_; }
    const CharacterMesh& Mesh() const { return mesh_; }
    const CharacterMesh& FarMesh() const { return farMesh_; }
    const CharacterClips& Clips() const { return clips_; }

    // Writes every file into directory; one line on stderr per file that fails.
    bool WriteFiles(const std::string& directory, int textureSize) const;

private:
    CharacterStyle style_;
    Skeleton skeleton_;
    BodyShape shape_;
    CharacterMesh mesh_;
    CharacterMesh farMesh_;
    CharacterClips clips_;
};
