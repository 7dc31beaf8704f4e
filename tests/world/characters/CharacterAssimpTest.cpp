/*
 * Loads written character files through Assimp and compares the result with what the project's own
 * X reader finds in them, or with the clip constants. For the models, both readers open the same
 * path and their meshes are paired by index, so the two must list them in the same order. The walk
 * clip is checked through Assimp alone.
 */
#include <gtest/gtest.h>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <functional>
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
        // The near body and the far one, in file order.
        std::vector<const platform::XDataObject*> meshes;
        // Meshes may sit at any depth, so the walk recurses, which a lambda can do only through a
        // named std::function. References are skipped so that a mesh is not collected again
        // through a link to it.
        const std::function<void(const platform::XDataObject&)> collect = [&](const platform::XDataObject& o) {
            if (o.TemplateGuid() == platform::xguid::Mesh) meshes.push_back(&o);
            for (const platform::XChild& c : o.Children())
                if (!c.reference && c.object) collect(*c.object);
        };
        for (const platform::XDataObject* o : ours.Value()->Objects())
            collect(*o);
        ASSERT_EQ(meshes.size(), 2u);

        // The importer owns the scene and frees it when destroyed, so it must outlive every use of
        // the scene and its meshes.
        Assimp::Importer importer;
        // It gives every face corner a vertex of its own; joining identical ones undoes that.
        const aiScene* scene = importer.ReadFile(CharacterFilesFixture::Path(model), aiProcess_JoinIdenticalVertices);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, meshes.size());
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            SCOPED_TRACE(i);
            const platform::XDataObject* mesh = meshes[i];
            std::set<std::string> bones;
            for (const platform::XChild& c : mesh->Children())
                if (c.object && c.object->TemplateGuid() == platform::xguid::SkinWeights)
                    bones.insert(std::string(c.object->Member(0).String()));
            const aiMesh* m = scene->mMeshes[i];
            EXPECT_EQ(m->mNumVertices, mesh->Member("nVertices").Uint32());
            EXPECT_EQ(m->mNumFaces, mesh->Member("nFaces").Uint32());
            // Sets compare the names alone, whatever order each reader lists the bones in.
            std::set<std::string> theirs;
            for (unsigned b = 0; b < m->mNumBones; ++b)
                theirs.insert(m->mBones[b]->mName.C_Str());
            EXPECT_EQ(theirs, bones);
        }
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
    // Assimp counts duration in ticks and leaves the rate at 0 when the file gives none; dividing
    // by 1 then avoids a division by zero. For example, 5760 ticks at 4800 a second give 1.2 s,
    // which would match a cycle of 1200 ms.
    EXPECT_NEAR(walk->mDuration / (walk->mTicksPerSecond > 0 ? walk->mTicksPerSecond : 1.0), kWalkCycle / 1000.0, 0.01);
}

} // namespace
