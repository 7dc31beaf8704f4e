/*
 * Writes small model files, loads them with AnimatedModel and checks the frames, mesh, materials
 * and skin that come out, then renders and checks the result. A loaded mesh keeps the bind pose;
 * Render combines the frame matrices, blends the vertices by bone weight into a second mesh and
 * sends one draw per material subset to the recording device. The usual model is an upright strip
 * of two quads, its vertices in pairs at heights 0, 10 and 20. The bone Lower carries the bottom
 * pair, Upper the top pair, and the middle pair at the joint is shared half and half.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/AnimatedModel.h"
#include "model/ExpectNear.h"
#include "model/RecordingDevice.h"
#include "model/TestModelFiles.h"

namespace {

using platform::Matrix;
using platform::Vec3;

constexpr float kModelFileTolerance = 1e-4f;

class ModelFileTest : public ::testing::Test {
protected:
    // The recipe is written to the same file name each time, and the model is returned even if
    // loading failed, so tests check its parts before relying on them. The model keeps the address
    // of the fixture's device and must not outlive it.
    std::unique_ptr<AnimatedModel> LoadStrip(const StripModel& recipe)
    {
        WriteStripModel(dir_.File("strip.x"), recipe);
        auto model = std::make_unique<AnimatedModel>(&device_);
        EXPECT_TRUE(model->Load(dir_.File("strip.x")));
        return model;
    }

    TempDir dir_;
    RecordingDevice device_;
};

TEST_F(ModelFileTest, ReadsFramesMeshMaterialsAndSkin)
{
    auto model = LoadStrip({});
    FrameHierarchy* hierarchy = model->GetHierarchy();
    ASSERT_NE(hierarchy, nullptr);
    ModelFrame* lower = hierarchy->FindFrame("Lower");
    ModelFrame* upper = hierarchy->FindFrame("Upper");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(hierarchy->Root(), lower);
    EXPECT_EQ(upper->initial, platform::MatrixTranslation(0, 10, 0));
    // Right after loading, the frame's movable matrix equals the one from the file; animation
    // changes the first and leaves the second to go back to.
    EXPECT_EQ(upper->transformation, upper->initial);

    SkinnedMeshContainer* container = model->MeshContainer();
    ASSERT_NE(container, nullptr);
    const ModelMesh& mesh = *container->mesh;
    EXPECT_EQ(mesh.VertexCount(), StripModel::kVertexCount);
    for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v) {
        ExpectNear(mesh.vertices[v].position, StripModel::BindPosition(v, 1.0f), kModelFileTolerance);
        ExpectNear(mesh.vertices[v].normal, {0, 0, -1}, kModelFileTolerance);
    }
    EXPECT_EQ(mesh.vertices[2].u, 0.0f);
    EXPECT_EQ(mesh.vertices[2].v, 0.5f);
    // Each quad is cut into a fan of two triangles, grouped per material.
    ASSERT_EQ(mesh.subsets.size(), 2u);
    EXPECT_EQ(mesh.subsets[0].indexCount, 6u);
    EXPECT_EQ(mesh.subsets[1].indexCount, 6u);
    // The fan starts at the quad's first corner: corners 0, 2, 3, 1 give the triangles (0, 2, 3)
    // and (0, 3, 1).
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 2, 3, 0, 3, 1}));
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[1].material.diffuse.b, 1.0f);
    EXPECT_EQ(mesh.materials[1].material.ambient.b, 1.0f) << "ambient follows diffuse";

    ASSERT_EQ(container->skinInfo->GetNumBones(), 2u);
    EXPECT_EQ(container->skinInfo->GetBoneName(1), "Upper");
    // The offset undoes the bone's place in the file: -10 here cancels the frame's +10, so an
    // unmoved bone leaves its vertices where the file has them.
    EXPECT_EQ(container->skinInfo->GetBoneOffsetMatrix(1), platform::MatrixTranslation(0, -10, 0));
    // The container points into the frames instead of copying, so a pose change reaches the skin
    // without rebinding. The frames must therefore stay in place as long as the container is used,
    // and the order must match the skin's bone order.
    EXPECT_EQ(container->boneFrameMatrices[0], &lower->combined);
    EXPECT_EQ(container->boneFrameMatrices[1], &upper->combined);
}

TEST_F(ModelFileTest, SkinsAVertexHalfwayBetweenTwoBones)
{
    auto model = LoadStrip({});
    ASSERT_NE(model->GetHierarchy(), nullptr);
    ModelFrame* upper = model->GetHierarchy()->FindFrame("Upper");
    ASSERT_NE(upper, nullptr);
    // Bend the upper bone a quarter turn about z at its joint, and move the whole model.
    upper->transformation = RotationZ(platform::kPi / 2) * platform::MatrixTranslation(0, 10, 0);
    Matrix world = platform::MatrixTranslation(100, 0, 0);
    model->SetWorldMatrix(&world);
    ASSERT_TRUE(model->Render());

    // Vertex 3 at (1, 10, 0): the lower bone keeps it there, the upper one turns it to (0, 11, 0).
    const ModelMesh& skinned = *model->MeshContainer()->skinnedMesh;
    // Half of (1, 10, 0) and half of (0, 11, 0) give (0.5, 10.5, 0), and the world matrix then
    // adds 100 to x.
    ExpectNear(skinned.vertices[3].position, {100.5f, 10.5f, 0}, kModelFileTolerance);
    ExpectNear(skinned.vertices[1].position, {101, 0, 0}, kModelFileTolerance);
    // Vertex 5 at (1, 20, 0) follows Upper alone. Relative to the joint it is (1, 10), a quarter
    // turn makes that (-10, 1), and adding the joint's height and the world's 100 gives (90, 11).
    ExpectNear(skinned.vertices[5].position, {100 - 10, 11, 0}, kModelFileTolerance);
    // Skinning has to start from the untouched bind pose each frame; written back into it, the
    // bend would add up from one frame to the next.
    EXPECT_EQ(model->MeshContainer()->mesh->vertices[3].position.x, 1.0f) << "the bind pose stays";

    ASSERT_EQ(device_.draws.size(), 2u);
    EXPECT_EQ(device_.draws[0].vertices.size(), 6u);
    EXPECT_EQ(device_.draws[0].material.diffuse.r, 1.0f);
    EXPECT_EQ(device_.draws[1].material.diffuse.b, 1.0f);
    // Recorded vertices are in index order, already expanded: the third index of the first
    // triangle is 3, so this is vertex 3 again.
    ExpectNear(device_.draws[0].vertices[2].position, {100.5f, 10.5f, 0}, kModelFileTolerance);
}

TEST_F(ModelFileTest, ResetPoseShowsTheFilePoseAgain)
{
    auto model = LoadStrip({});
    ASSERT_NE(model->GetHierarchy(), nullptr);
    ModelFrame* upper = model->GetHierarchy()->FindFrame("Upper");
    ASSERT_NE(upper, nullptr);
    // Left like this, vertex 5 would be drawn at height 20 - 10 + 50 = 60 instead of 20.
    upper->transformation = platform::MatrixTranslation(0, 50, 0);
    model->ResetPose();
    ASSERT_TRUE(model->Render());
    ExpectNear(model->MeshContainer()->skinnedMesh->vertices[5].position, {1, 20, 0}, kModelFileTolerance);
}

TEST_F(ModelFileTest, OnlyTheFirstMeshIsUsed)
{
    StripModel recipe;
    recipe.secondMeshUnderLaterFrame = true;
    auto model = LoadStrip(recipe);
    EXPECT_EQ(model->MeshContainer()->mesh->VertexCount(), StripModel::kVertexCount);
    // The later frame joins the hierarchy although its mesh is not used.
    ASSERT_NE(model->GetHierarchy()->FindFrame("Later"), nullptr);
    EXPECT_EQ(model->GetHierarchy()->TopLevelFrames().size(), 2u)
        << "the second top-level frame is the first's sibling";
}

TEST_F(ModelFileTest, AMissingTextureLeavesOnlyItsSubsetUntextured)
{
    WriteSolidTga(dir_.File("red.tga"), 2, 2, 0xFFFF0000u);
    StripModel recipe;
    recipe.texture0 = dir_.File("red.tga");
    recipe.texture1 = dir_.File("missing.tga");
    testing::internal::CaptureStderr();
    auto model = LoadStrip(recipe);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.tga"), std::string::npos) << err;
    ASSERT_TRUE(model->Render());
    ASSERT_EQ(device_.draws.size(), 2u);
    // A file that cannot be read makes no texture at all. Its subset is still drawn, with a null
    // texture, so the other subset keeps its own.
    ASSERT_EQ(device_.texturesMade.size(), 1u);
    EXPECT_EQ(device_.draws[0].texture, device_.texturesMade[0]);
    EXPECT_EQ(device_.draws[1].texture, nullptr);
}

// Textures painted elsewhere come as progressive JPEGs and interlaced 16-bit PNGs as often as not.
TEST_F(ModelFileTest, TexturesAnImageToolWroteAreDrawnWithTheirSubsets)
{
    const std::string jpeg = dir_.File("wall.jpg"), png = dir_.File("trim.png");
    // Needs a shell and ImageMagick's convert on the path. The PNG48 prefix asks for 16 bits a
    // channel, which the tool might otherwise reduce for a plain colour.
    const std::string make = "convert -size 16x8 xc:'#C03010' -quality 95 -interlace JPEG '" + jpeg +
                             "' && convert -size 16x8 xc:'#2050A0' -depth 16 -interlace PNG 'PNG48:" + png + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    StripModel recipe;
    recipe.texture0 = jpeg;
    recipe.texture1 = png;
    testing::internal::CaptureStderr();
    auto model = LoadStrip(recipe);
    // Any message counts as a failure, so a texture that loads with a complaint does not pass
    // either.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(model->Render());
    ASSERT_EQ(device_.draws.size(), 2u);
    ASSERT_EQ(device_.texturesMade.size(), 2u);
    EXPECT_EQ(device_.draws[0].texture, device_.texturesMade[0]);
    EXPECT_EQ(device_.draws[1].texture, device_.texturesMade[1]);
    EXPECT_EQ(device_.texturesMade[0]->Width(), 16u);
    EXPECT_EQ(device_.texturesMade[1]->Height(), 8u);
    // Compares the packed colours channel by channel, since one step of red alone changes the
    // whole number by 0x10000. The margin of 4 is for JPEG, which is lossy; the PNG must match
    // exactly.
    const auto near = [](std::uint32_t got, std::uint32_t want) {
        for (int shift : {0, 8, 16, 24})
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 4)
                return false;
        return true;
    };
    EXPECT_TRUE(near(device_.textureCentres[0], 0xFFC03010u)) << std::hex << device_.textureCentres[0];
    EXPECT_EQ(device_.textureCentres[1], 0xFF2050A0u);
}

TEST_F(ModelFileTest, AVertexWithADifferentNormalOnEachFaceIsSplitAndSkinnedWithIt)
{
    WriteSplitNormalsModel(dir_.File("folded.x"));
    AnimatedModel model(&device_);
    model.Load(dir_.File("folded.x"));
    ASSERT_NE(model.MeshContainer(), nullptr);
    const ModelMesh& mesh = *model.MeshContainer()->mesh;
    // Two triangles share the edge between file vertices 1 and 2 but give it different normals.
    // The 4 file vertices become 6: the first face keeps 1 and 2, and the second gets copies 4 and
    // 5.
    ASSERT_EQ(mesh.VertexCount(), 6u);
    EXPECT_EQ(mesh.fileVertex[4], 1u);
    EXPECT_EQ(mesh.fileVertex[5], 2u);
    ExpectNear(mesh.vertices[1].normal, {0, 0, -1}, kModelFileTolerance);
    ExpectNear(mesh.vertices[4].normal, {1, 0, 0}, kModelFileTolerance);
    ExpectNear(mesh.vertices[4].position, {1, 0, 0}, kModelFileTolerance);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 4, 3, 5}));

    // The skin weights in the file name only the original vertices. If the copies did not inherit
    // them, 4 and 5 would not follow the bone and the fold would tear open.
    model.GetHierarchy()->FindFrame("Bone")->transformation = platform::MatrixTranslation(0, 0, 5);
    ASSERT_TRUE(model.Render());
    const ModelMesh& skinned = *model.MeshContainer()->skinnedMesh;
    for (std::uint32_t v = 0; v < 6; ++v)
        EXPECT_EQ(skinned.vertices[v].position.z, mesh.vertices[v].position.z + 5) << v;
}

TEST_F(ModelFileTest, AModelWithoutAFileDrawsNothing)
{
    AnimatedModel model(&device_);
    // Success here does not promise something to draw: the hierarchy stays null, and it is Render
    // that tells by returning false.
    EXPECT_TRUE(model.Load(""));
    EXPECT_EQ(model.GetHierarchy(), nullptr);
    EXPECT_FALSE(model.Render());
    EXPECT_TRUE(device_.draws.empty());
}

} // namespace
