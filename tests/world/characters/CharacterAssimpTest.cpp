#include <gtest/gtest.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <set>

#include "characters/CharacterClips.h"
#include "world/characters/CharacterFilesFixture.h"

namespace {

// A reader nobody here wrote sees the same skinned mesh and bones.
TEST(CharacterAssimp, ReadsTheSameVerticesAndBones)
{
    for (const char* stem : {"VEX", "Marlo", "DR OZZ"}) {
        SCOPED_TRACE(stem);
        const std::string model = std::string(stem) + " Model.x";
        platform::XReadOutcome ours = CharacterFilesFixture::Read(model);
        ASSERT_TRUE(ours.Ok()) << ours.Reason();
        const platform::XDataObject* mesh = CharacterFilesFixture::FindFirst(*ours.Value(), platform::xguid::Mesh);
        ASSERT_NE(mesh, nullptr);
        std::set<std::string> bones;
        for (const platform::XChild& c : mesh->Children())
            if (c.object && c.object->TemplateGuid() == platform::xguid::SkinWeights)
                bones.insert(std::string(c.object->Member(0).String()));

        Assimp::Importer importer;
        // It gives every face corner a vertex of its own; joining identical ones undoes that.
        const aiScene* scene = importer.ReadFile(CharacterFilesFixture::Path(model), aiProcess_JoinIdenticalVertices);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        const aiMesh* m = scene->mMeshes[0];
        EXPECT_EQ(m->mNumVertices, mesh->Member("nVertices").Uint32());
        EXPECT_EQ(m->mNumFaces, mesh->Member("nFaces").Uint32());
        std::set<std::string> theirs;
        for (unsigned b = 0; b < m->mNumBones; ++b)
            theirs.insert(m->mBones[b]->mName.C_Str());
        EXPECT_EQ(theirs, bones);
        EXPECT_TRUE(scene->mRootNode->FindNode("Hips"));
    }
}

TEST(CharacterAssimp, ReadsTheWalkAsOneClipWithATrackPerFrame)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(CharacterFilesFixture::Path("VEX Walk.x"), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumAnimations, 1u);
    const aiAnimation* walk = scene->mAnimations[0];
    EXPECT_EQ(walk->mNumChannels, 22u);
    EXPECT_NEAR(walk->mDuration / (walk->mTicksPerSecond > 0 ? walk->mTicksPerSecond : 1.0), kWalkCycle / 1000.0, 0.01);
}

} // namespace
