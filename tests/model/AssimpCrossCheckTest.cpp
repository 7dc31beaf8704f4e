#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include "model/AnimatedModel.h"
#include "model/RecordingDevice.h"
#include "model/TestModelFiles.h"

namespace {

using Position = std::tuple<float, float, float>;

Position Rounded(float x, float y, float z)
{
    auto round = [](float v) {
        return std::round(v * 1000.0f) / 1000.0f;
    };
    return {round(x), round(y), round(z)};
}

TEST(AssimpCrossCheck, ModelFilesReadTheSameInAnIndependentImporter)
{
    TempDir dir;
    StripModel big;
    big.scale = 12.5f;
    StripModel twoMeshes;
    twoMeshes.secondMeshUnderLaterFrame = true;
    // Assimp names each mesh after the frame that holds it.
    const char* const holders[] = {"Lower", "Lower", "Lower", "Bone"};
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        std::string file = dir.File("model.x");
        if (variant < 3)
            WriteStripModel(file, std::vector<StripModel>{StripModel{}, big, twoMeshes}[variant]);
        else
            WriteSplitNormalsModel(file);
        // The binary form: Assimp's text reader takes a comma after a whole number for a
        // decimal point, and our writer writes whole floats without one.
        ConvertToBinary(file);

        RecordingDevice device;
        AnimatedModel model(&device);
        model.Load(file);
        ASSERT_NE(model.MeshContainer(), nullptr);
        const ModelMesh& mesh = *model.MeshContainer()->mesh;
        const SkinInfo& skin = *model.MeshContainer()->skinInfo;

        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(file, aiProcess_JoinIdenticalVertices);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_GE(scene->mNumMeshes, 1u);
        // Assimp keeps one mesh per material; together they are the file's first mesh.
        std::set<Position> theirs;
        std::set<std::string> theirBones;
        std::set<std::tuple<float, float, float, float, float, float>> theirVertices;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh* part = scene->mMeshes[m];
            if (std::string(part->mName.C_Str()) != holders[variant]) continue;
            for (unsigned v = 0; v < part->mNumVertices; ++v) {
                // Assimp turns the file's left-handed coordinates right-handed by negating z.
                const aiVector3D p(part->mVertices[v].x, part->mVertices[v].y, -part->mVertices[v].z);
                aiVector3D n = part->mNormals ? part->mNormals[v] : aiVector3D();
                n.z = -n.z;
                theirs.insert(Rounded(p.x, p.y, p.z));
                // One of our vertices is one position with one normal.
                theirVertices.insert({p.x, p.y, p.z, n.x, n.y, n.z});
            }
            for (unsigned b = 0; b < part->mNumBones; ++b)
                theirBones.insert(part->mBones[b]->mName.C_Str());
        }

        std::set<Position> ours;
        for (const platform::MeshVertex& v : mesh.vertices)
            ours.insert(Rounded(v.position.x, v.position.y, v.position.z));
        std::set<std::string> ourBones;
        for (std::uint32_t b = 0; b < skin.GetNumBones(); ++b)
            ourBones.insert(skin.GetBoneName(b));

        EXPECT_EQ(mesh.VertexCount(), theirVertices.size());
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(ourBones, theirBones);
    }
}

} // namespace
