#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

// One bone's part of the skin: the vertices it moves and by how much, and the offset matrix
// that takes a bind-pose vertex into the bone's space.
struct SkinBone {
    std::string name;
    platform::Matrix offset = platform::Matrix::Identity();
    std::vector<std::uint32_t> vertices;
    std::vector<float> weights;
};

// Which bones move which vertices, and the software skinning of a mesh by them. The weights
// are regrouped per vertex once, so that a skinning pass reads them front to back.
class SkinInfo {
public:
    SkinInfo(std::uint32_t vertexCount, std::vector<SkinBone> bones);

    std::uint32_t GetNumBones() const { return static_cast<std::uint32_t>(bones_.size()); }
    const std::string& GetBoneName(std::uint32_t bone) const { return bones_[bone].name; }
    const platform::Matrix& GetBoneOffsetMatrix(std::uint32_t bone) const { return bones_[bone].offset; }
    const std::vector<std::uint32_t>& GetBoneVertices(std::uint32_t bone) const { return bones_[bone].vertices; }
    std::uint32_t VertexCount() const { return vertexCount_; }

    // destination[v] := the weighted sum of source[v]'s position (and normal, without
    // translation) through the matrices of the bones that move it. A vertex that no bone moves
    // is taken through `unweighted`. Texture coordinates are not touched. The matrices are
    // taken as affine (their last column is ignored).
    void UpdateSkinnedMesh(const platform::Matrix* boneMatrices, const platform::Matrix& unweighted,
                           const platform::MeshVertex* source, platform::MeshVertex* destination) const;

private:
    // One row of an affine matrix (x, y, z and an unused lane) handled as one value, so that
    // blending bones and transforming a vertex are a few whole-row operations.
    typedef float Row __attribute__((vector_size(16)));
    struct AffineRows {
        Row r0, r1, r2, r3;
    };

    static AffineRows ToRows(const platform::Matrix& m);
    static void TransformVertex(const AffineRows& a, const platform::MeshVertex& in, platform::MeshVertex& out);

    struct Influence {
        std::uint32_t bone;
        float weight;
    };

    std::uint32_t vertexCount_;
    std::vector<SkinBone> bones_;
    std::vector<std::uint32_t> influenceBegin_; // vertexCount_ + 1 entries
    std::vector<Influence> influences_;
    mutable std::vector<AffineRows> rows_; // the bone matrices of the current pass
};
