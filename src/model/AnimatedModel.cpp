#include "model/AnimatedModel.h"

#include "gfx/Texture.h"
#include "model/CharacterAssets.h"
#include "model/SkinnedMeshLoader.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"

namespace {

std::string JoinProblems(const std::vector<std::string>& problems)
{
    std::string line;
    for (const std::string& problem : problems)
        line += (line.empty() ? "" : "; ") + problem;
    return line;
}

} // namespace

AnimatedModel::AnimatedModel(platform::RenderDevice* device, CharacterAssets* assets)
    : device_(device),
      assets_(assets)
{}

AnimatedModel::~AnimatedModel() = default;

bool AnimatedModel::Load(const std::string& fileName)
{
    if (fileName.empty()) return true;
    hierarchy_ = std::make_unique<FrameHierarchy>();
    const std::shared_ptr<const platform::XDocument> document = CharacterAssets::DocumentFrom(assets_, fileName);
    if (!document) return true;
    hierarchy_->Load(*document);
    LoadMesh(*document, fileName);
    return true;
}

const platform::XDataObject* AnimatedModel::FindFirstMesh(const platform::XDataObject& object) const
{
    if (object.TemplateGuid() == platform::xguid::Mesh) return &object;
    for (const platform::XChild& child : object.Children())
        if (!child.reference && child.object)
            if (const platform::XDataObject* mesh = FindFirstMesh(*child.object)) return mesh;
    return nullptr;
}

void AnimatedModel::LoadMesh(const platform::XDocument& document, const std::string& fileName)
{
    if (meshContainer_) return;
    const platform::XDataObject* meshObject = nullptr;
    for (const platform::XDataObject* object : document.Objects())
        if ((meshObject = FindFirstMesh(*object))) break;
    if (!meshObject) {
        platform::LogFileError(fileName, "no mesh");
        return;
    }
    meshContainer_ = std::make_unique<SkinnedMeshContainer>();
    SkinnedMeshLoader loader;
    if (core::Status loaded = loader.Load(*meshObject); !loaded) {
        platform::LogFileError(fileName, loaded.Reason());
        return;
    }
    AttachMesh(loader.TakeMesh(), loader.TakeSkinInfo(), loader.Problems(), fileName);
}

void AnimatedModel::Assemble(std::unique_ptr<FrameHierarchy> hierarchy, std::unique_ptr<ModelMesh> mesh,
                             std::unique_ptr<SkinInfo> skin, const std::string& sourceName)
{
    hierarchy_ = std::move(hierarchy);
    meshContainer_ = std::make_unique<SkinnedMeshContainer>();
    if (mesh) AttachMesh(std::move(mesh), std::move(skin), {}, sourceName);
}

void AnimatedModel::AttachMesh(std::unique_ptr<ModelMesh> mesh, std::unique_ptr<SkinInfo> skin,
                               std::vector<std::string> problems, const std::string& fileName)
{
    meshContainer_->SetMesh(std::move(mesh), std::move(skin));
    LoadTextures();
    if (hierarchy_)
        for (const std::string& bone : meshContainer_->SetupBones(*hierarchy_))
            problems.push_back("bone \"" + bone + "\" names no frame; its faces are not drawn");
    if (!problems.empty()) platform::LogFileError(fileName, JoinProblems(problems));
}

void AnimatedModel::LoadTextures()
{
    SkinnedMeshContainer& container = *meshContainer_;
    container.textures.clear();
    for (const MeshMaterial& material : container.mesh->materials) {
        // A texture that does not load has said why; the subset is then drawn untextured.
        container.textures.push_back(material.textureFileName.empty() || !device_
                                         ? nullptr
                                         : CharacterAssets::TextureFrom(assets_, device_, material.textureFileName));
    }
}

void AnimatedModel::UpdateSkin()
{
    if (!meshContainer_ || !meshContainer_->skinnedMesh) return;
    if (hierarchy_) hierarchy_->UpdateFrames(worldMatrix_);
    meshContainer_->UpdateSkin(worldMatrix_);
}

bool AnimatedModel::Render()
{
    if (!meshContainer_ || !meshContainer_->skinnedMesh || !device_) return false;
    UpdateSkin();
    const ModelMesh& drawn = *meshContainer_->skinnedMesh;
    for (std::size_t i = 0; i < drawn.materials.size(); ++i) {
        device_->SetMaterial(drawn.materials[i].material);
        const Texture* texture = meshContainer_->textures[i].get();
        device_->SetTexture(0, texture ? texture->DeviceTexture() : nullptr);
        const MeshSubset& subset = drawn.subsets[i];
        if (subset.indexCount == 0) continue;
        device_->SetVertexGeneration(meshContainer_->Generation());
        device_->DrawIndexedTriangles(drawn.vertices.data(), drawn.VertexCount(), &drawn.indices[subset.firstIndex],
                                      subset.indexCount);
    }
    return true;
}

void AnimatedModel::ResetPose()
{
    if (hierarchy_) hierarchy_->ResetPose();
}
