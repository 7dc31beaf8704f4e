#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/ModelMesh.h"
#include "model/SkinInfo.h"
#include "platform/Math.h"

class FrameHierarchy;
class Texture;

// The model's mesh as loaded (the bind pose, never changed), its skin, its textures, and the
// copy that every draw skins into and draws.
class SkinnedMeshContainer {
public:
    SkinnedMeshContainer();
    ~SkinnedMeshContainer();
    SkinnedMeshContainer(const SkinnedMeshContainer&) = delete;
    SkinnedMeshContainer& operator=(const SkinnedMeshContainer&) = delete;

    // Takes the mesh and its skin (null for a mesh without skin weights) and makes the copy.
    void SetMesh(std::unique_ptr<ModelMesh> loaded, std::unique_ptr<SkinInfo> skin);
    // Points every bone at the combined matrix of the frame with its name. Returns the names of
    // bones that no frame has; the triangles they move are taken out of the drawn mesh.
    std::vector<std::string> SetupBones(const FrameHierarchy& hierarchy);
    // Skins the copy again only when a bone or the world matrix moved since the last skin.
    void UpdateSkin(const platform::Matrix* world);
    // Names the skinned copy's contents for the device (platform::NewVertexGeneration): a new
    // one each time the copy changes.
    std::uint64_t Generation() const { return generation_; }

    std::unique_ptr<ModelMesh> mesh;
    std::unique_ptr<SkinInfo> skinInfo;
    std::vector<std::shared_ptr<const Texture>> textures; // one per material, null when absent
    std::unique_ptr<ModelMesh> skinnedMesh;
    std::vector<const platform::Matrix*> boneFrameMatrices;
    std::vector<platform::Matrix> boneMatrices;

private:
    std::uint64_t generation_ = 0;            // 0: not skinned yet
    std::vector<platform::Matrix> skinnedBy_; // the bone matrices, then the world, of the last skin
};
