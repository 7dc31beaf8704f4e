/*
 * Drives SkinInfo::UpdateSkinnedMesh with small hand-computed meshes and compares the written
 * vertices with the expected ones. Each test fills SkinBone lists of vertex indices and weights,
 * builds a SkinInfo from the vertex count and those bones, then passes one matrix per bone, in
 * bone order, plus the matrix for unweighted vertices. Positions and normals are checked within a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "model/ExpectNear.h"
#include "model/SkinInfo.h"

namespace {

using platform::Matrix;
using platform::MeshVertex;
using platform::Vec3;

// A quarter turn in floats leaves a cosine near 4e-8 instead of zero, so exact comparison would
// fail.
constexpr float kSkinTolerance = 1e-5f;

struct SkinCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, float>> influences; // (bone, weight) of vertex 0
    Vec3 position;
    Vec3 normal;
};

TEST(SkinInfo, BlendsTheBonesThatMoveEachVertex)
{
    // Bone 0 moves by (10, 0, 0); bone 1 turns a quarter about y and moves up by 4; bone 2 scales by 2.
    const Matrix bones[3] = {platform::MatrixTranslation(10, 0, 0),
                             platform::MatrixRotationY(platform::kPi / 2) * platform::MatrixTranslation(0, 4, 0),
                             platform::MatrixScaling(2, 2, 2)};
    // The texture coordinates are non-zero so that a copy of them into the zeroed output would
    // show up.
    const MeshVertex source{{1, 2, 3}, {1, 0, 0}, 0.25f, 0.75f};
    const SkinCase cases[] = {
        {"one bone, full weight", {{0, 1.0f}}, {11, 2, 3}, {1, 0, 0}},
        {"turned bone", {{1, 1.0f}}, {3, 6, -1}, {0, 0, -1}},
        {"halfway between two bones", {{0, 0.5f}, {2, 0.5f}}, {6.5f, 3, 4.5f}, {1.5f, 0, 0}},
        {"weights are not normalised", {{2, 0.25f}}, {0.5f, 1, 1.5f}, {0.5f, 0, 0}},
        {"the same bone twice adds up", {{0, 0.5f}, {0, 0.5f}}, {11, 2, 3}, {1, 0, 0}},
        {"four influences", {{0, 0.25f}, {1, 0.25f}, {2, 0.25f}, {2, 0.25f}}, {4.5f, 4, 3.5f}, {1.25f, 0, -0.25f}},
    };
    // The four-influence row adds 0.25 * (11, 2, 3), 0.25 * (3, 6, -1) and twice 0.25 * (2, 4, 6),
    // which gives (4.5, 4, 3.5).
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        SkinBone b0, b1, b2;
        SkinBone* byIndex[3] = {&b0, &b1, &b2};
        // A bone named twice gets vertex 0 twice in its list; both entries must count.
        for (auto [bone, weight] : c.influences) {
            byIndex[bone]->vertices.push_back(0);
            byIndex[bone]->weights.push_back(weight);
        }
        SkinInfo skin(1, {b0, b1, b2});
        MeshVertex out{};
        skin.UpdateSkinnedMesh(bones, Matrix::Identity(), &source, &out);
        ExpectNear(out.position, c.position, kSkinTolerance);
        ExpectNear(out.normal, c.normal, kSkinTolerance);
        EXPECT_EQ(out.u, 0.0f) << "texture coordinates belong to the copy, not to skinning";
    }
}

TEST(SkinInfo, VerticesNoBoneMovesFollowTheUnweightedMatrix)
{
    SkinBone bone;
    bone.vertices = {1};
    bone.weights = {1.0f};
    SkinInfo skin(3, {bone});
    Matrix boneMatrix = platform::MatrixTranslation(0, 0, 5);
    MeshVertex source[3] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}}};
    MeshVertex out[3] = {};
    // Vertex 1 has a bone, so its x stays 1 and z becomes 5; vertices 0 and 2 move by 100 instead.
    skin.UpdateSkinnedMesh(&boneMatrix, platform::MatrixTranslation(100, 0, 0), source, out);
    ExpectNear(out[0].position, {101, 0, 0}, kSkinTolerance);
    ExpectNear(out[1].position, {1, 0, 5}, kSkinTolerance);
    ExpectNear(out[2].position, {102, 0, 0}, kSkinTolerance);
    ExpectNear(out[0].normal, {0, 1, 0}, kSkinTolerance);
}

TEST(SkinInfo, SkinningAgainLeavesTheSourceUntouched)
{
    SkinBone bone;
    bone.vertices = {0};
    bone.weights = {1.0f};
    SkinInfo skin(1, {bone});
    const MeshVertex source{{1, 1, 1}, {0, 0, 1}};
    MeshVertex out{};
    Matrix move = platform::MatrixTranslation(1, 0, 0);
    skin.UpdateSkinnedMesh(&move, Matrix::Identity(), &source, &out);
    // The output is started afresh on each call: accumulating would give x = 3 here, not 2.
    skin.UpdateSkinnedMesh(&move, Matrix::Identity(), &source, &out);
    ExpectNear(out.position, {2, 1, 1}, kSkinTolerance);
}

TEST(SkinInfo, IgnoresVertexIndicesPastTheMesh)
{
    SkinBone bone;
    // Index 7 lies past the one-vertex mesh, while index 0 in the same list must still be skinned.
    bone.vertices = {0, 7};
    bone.weights = {1.0f, 1.0f};
    SkinInfo skin(1, {bone});
    const MeshVertex source{{1, 0, 0}, {}};
    MeshVertex out{};
    Matrix move = platform::MatrixTranslation(0, 3, 0);
    skin.UpdateSkinnedMesh(&move, Matrix::Identity(), &source, &out);
    ExpectNear(out.position, {1, 3, 0}, kSkinTolerance);
}

} // namespace
