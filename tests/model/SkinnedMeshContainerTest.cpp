#include <gtest/gtest.h>

#include <memory>

#include "model/ExpectNear.h"
#include "model/SkinnedMeshContainer.h"

namespace {

using platform::Matrix;

// One vertex at (1, 0, 0) moved wholly by one bone, whose frame matrix the test holds.
class SkinnedMeshContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto mesh = std::make_unique<ModelMesh>();
        mesh->vertices.push_back({{1, 0, 0}, {0, 1, 0}, 0, 0});
        SkinBone bone;
        bone.name = "arm";
        bone.vertices = {0};
        bone.weights = {1.0f};
        container_.SetMesh(std::move(mesh), std::make_unique<SkinInfo>(1, std::vector<SkinBone>{bone}));
        container_.boneFrameMatrices[0] = &frame_;
    }
    const platform::Vec3& Skinned() const { return container_.skinnedMesh->vertices[0].position; }

    Matrix frame_ = Matrix::Identity();
    SkinnedMeshContainer container_;
};

// The device is told the skinned copy changed by its generation alone: a pose kept keeps it
// (and is not skinned again), any move of a bone or of the world gives a new one.
TEST_F(SkinnedMeshContainerTest, ANewGenerationOnlyWhenThePoseMoved)
{
    container_.UpdateSkin(nullptr);
    const std::uint64_t first = container_.Generation();
    EXPECT_NE(first, 0u);
    ExpectNear(Skinned(), {1, 0, 0});

    container_.skinnedMesh->vertices[0].position = {9, 9, 9}; // seen again only if skinned again
    container_.UpdateSkin(nullptr);
    EXPECT_EQ(container_.Generation(), first) << "the same pose";
    ExpectNear(Skinned(), {9, 9, 9});

    frame_ = platform::MatrixTranslation(0, 2, 0);
    container_.UpdateSkin(nullptr);
    const std::uint64_t moved = container_.Generation();
    EXPECT_NE(moved, first) << "a bone moved";
    ExpectNear(Skinned(), {1, 2, 0});

    const Matrix world = platform::MatrixTranslation(5, 0, 0);
    container_.UpdateSkin(&world);
    EXPECT_NE(container_.Generation(), moved) << "the world moved (it carries the vertices no bone moves)";
}

} // namespace
