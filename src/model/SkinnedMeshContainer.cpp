/*
 * Keeps a bind-pose mesh and a drawn copy in step with the bones of a frame tree. SetMesh comes
 * first because it sizes the bone lists, SetupBones then ties bones to frames, and UpdateSkin runs
 * for each pose after the frames' combined matrices have been brought up to date.
 */
#include "model/SkinnedMeshContainer.h"

#include <algorithm>

#include "gfx/Texture.h"
#include "model/FrameHierarchy.h"

SkinnedMeshContainer::SkinnedMeshContainer() = default;
SkinnedMeshContainer::~SkinnedMeshContainer() = default;

void SkinnedMeshContainer::SetMesh(std::unique_ptr<ModelMesh> loaded, std::unique_ptr<SkinInfo> skin)
{
    mesh = std::move(loaded);
    // A mesh without weights is skinned as one rigid piece by the world matrix.
    skinInfo = skin ? std::move(skin) : std::make_unique<SkinInfo>(mesh->VertexCount(), std::vector<SkinBone>{});
    skinnedMesh = std::make_unique<ModelMesh>(*mesh);
    boneFrameMatrices.assign(skinInfo->GetNumBones(), nullptr);
    boneMatrices.assign(skinInfo->GetNumBones(), platform::Matrix::Identity());
    generation_ = 0;
}

std::vector<std::string> SkinnedMeshContainer::SetupBones(const FrameHierarchy& hierarchy)
{
    std::vector<std::string> missing;
    std::vector<bool> broken;
    for (std::uint32_t bone = 0; bone < skinInfo->GetNumBones(); ++bone) {
        ModelFrame* frame = hierarchy.FindFrame(skinInfo->GetBoneName(bone));
        // Keeps the address of the frame's matrix, not its value: later poses are seen without
        // another call, but the hierarchy must outlive this use.
        boneFrameMatrices[bone] = frame ? &frame->combined : nullptr;
        if (frame) continue;
        missing.push_back(skinInfo->GetBoneName(bone));
        broken.resize(skinnedMesh->VertexCount(), false);
        for (std::uint32_t v : skinInfo->GetBoneVertices(bone))
            broken[v] = true;
    }
    if (!broken.empty()) skinnedMesh->RemoveTriangles(broken);
    generation_ = 0;
    return missing;
}

void SkinnedMeshContainer::UpdateSkin(const platform::Matrix* world)
{
    for (std::size_t bone = 0; bone < boneMatrices.size(); ++bone) {
        const platform::Matrix& offset = skinInfo->GetBoneOffsetMatrix(static_cast<std::uint32_t>(bone));
        // The offset is applied first, then the frame's matrix carries the vertex out to the
        // bone's current place.
        boneMatrices[bone] = boneFrameMatrices[bone] ? offset * *boneFrameMatrices[bone] : offset;
    }
    const platform::Matrix unweighted = world ? *world : platform::Matrix::Identity();
    // A character standing still between two keys of his clip keeps his pose: skinning him
    // again would give the same vertices, and a new generation would draw them again.
    const bool samePose = generation_ != 0 && skinnedBy_.size() == boneMatrices.size() + 1 &&
                          std::equal(boneMatrices.begin(), boneMatrices.end(), skinnedBy_.begin()) &&
                          skinnedBy_.back() == unweighted;
    // The size test comes before the comparisons, so they never read past a shorter skinnedBy_.
    if (samePose) return;
    skinInfo->UpdateSkinnedMesh(boneMatrices.data(), unweighted, mesh->vertices.data(), skinnedMesh->vertices.data());
    skinnedBy_.assign(boneMatrices.begin(), boneMatrices.end());
    skinnedBy_.push_back(unweighted);
    generation_ = platform::NewVertexGeneration();
}
