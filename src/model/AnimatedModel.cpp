/*
 * Loading fills a frame tree first and then up to two skinned meshes, because each mesh looks up
 * its bones by frame name as it is attached. A draw picks one of the two by the figure's height on
 * screen, combines the frames with the world matrix, skins the vertices on the processor and hands
 * the device one batch per material. Clips pose the frames between draws, so whatever pose the
 * tree holds when skinning starts is what appears. Reading problems are gathered into a single log
 * line per mesh.
 */
#include "model/AnimatedModel.h"

#include <algorithm>

#include "gfx/Texture.h"
#include "model/CharacterAssets.h"
#include "model/SkinnedMeshLoader.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"

namespace {

// The separator goes in front of a problem once the line has text, so {"a", "b"} gives "a; b" and
// an empty list gives an empty string.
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

void AnimatedModel::Load(const std::string& fileName)
{
    if (fileName.empty()) return;
    // Made before the file is opened, so an unreadable file still leaves an empty tree, not a null
    // one, for clips to take.
    hierarchy_ = std::make_unique<FrameHierarchy>();
    const std::shared_ptr<const platform::XDocument> document = CharacterAssets::DocumentFrom(assets_, fileName);
    if (!document) return;
    hierarchy_->Load(*document);
    LoadMesh(*document, fileName);
}

// Walks the tree depth first, so the list keeps file order and its first entry becomes the near
// mesh. A mesh's own children are not searched, and references are passed over, so a mesh
// mentioned elsewhere is not listed twice. The pointers belong to the document and last no longer
// than it does.
void AnimatedModel::FindMeshes(const platform::XDataObject& object,
                               std::vector<const platform::XDataObject*>* meshes) const
{
    if (object.TemplateGuid() == platform::xguid::Mesh) {
        meshes->push_back(&object);
        return;
    }
    for (const platform::XChild& child : object.Children())
        if (!child.reference && child.object) FindMeshes(*child.object, meshes);
}

void AnimatedModel::LoadMesh(const platform::XDocument& document, const std::string& fileName)
{
    if (meshContainer_) return;
    std::vector<const platform::XDataObject*> meshes;
    for (const platform::XDataObject* object : document.Objects())
        FindMeshes(*object, &meshes);
    if (meshes.empty()) {
        platform::LogFileError(fileName, "no mesh");
        return;
    }
    meshContainer_ = LoadContainer(*meshes[0], fileName);
    // Starts at 1 because mesh 0 is the near one whatever its name. LoadContainer returns a
    // container even on failure, so the first mesh with the far name ends the search.
    for (std::size_t i = 1; i < meshes.size() && !farContainer_; ++i)
        if (meshes[i]->Name() == model_detail::kFarMeshName) farContainer_ = LoadContainer(*meshes[i], fileName);
    // A far mesh that did not load is not drawn: the near one stands in.
    if (farContainer_ && !farContainer_->skinnedMesh) farContainer_.reset();
    // The container can exist without a mesh when the loader failed. The maximum starts from 0, so
    // tops at -0.2 and 1.7 give 1.7, and a mesh wholly below the origin gives 0.
    if (meshContainer_->mesh)
        for (const platform::MeshVertex& v : meshContainer_->mesh->vertices)
            bindHeight_ = std::max(bindHeight_, v.position.y);
}

std::unique_ptr<SkinnedMeshContainer> AnimatedModel::LoadContainer(const platform::XDataObject& meshObject,
                                                                   const std::string& fileName)
{
    auto container = std::make_unique<SkinnedMeshContainer>();
    SkinnedMeshLoader loader;
    if (core::Status loaded = loader.Load(meshObject); !loaded) {
        platform::LogFileError(fileName, loaded.Reason());
        // An empty container, not null: callers tell failure by its missing mesh.
        return container;
    }
    AttachMesh(*container, loader.TakeMesh(), loader.TakeSkinInfo(), loader.Problems(), fileName);
    return container;
}

void AnimatedModel::Assemble(std::unique_ptr<FrameHierarchy> hierarchy, std::unique_ptr<ModelMesh> mesh,
                             std::unique_ptr<SkinInfo> skin, const std::string& sourceName)
{
    // The tree must be in place before AttachMesh, which binds bones to it. Without a mesh the
    // container stays empty and Render returns false.
    hierarchy_ = std::move(hierarchy);
    meshContainer_ = std::make_unique<SkinnedMeshContainer>();
    if (mesh) AttachMesh(*meshContainer_, std::move(mesh), std::move(skin), {}, sourceName);
}

void AnimatedModel::AttachMesh(SkinnedMeshContainer& container, std::unique_ptr<ModelMesh> mesh,
                               std::unique_ptr<SkinInfo> skin, std::vector<std::string> problems,
                               const std::string& fileName)
{
    // SetMesh comes first because the texture and bone steps read what it stores; the mesh must
    // not be null. The problems arrive by value so that bone problems can join the loader's in one
    // line.
    container.SetMesh(std::move(mesh), std::move(skin));
    LoadTextures(container);
    if (hierarchy_)
        for (const std::string& bone : container.SetupBones(*hierarchy_))
            problems.push_back("bone \"" + bone + "\" names no frame; its faces are not drawn");
    if (!problems.empty()) platform::LogFileError(fileName, JoinProblems(problems));
}

void AnimatedModel::LoadTextures(SkinnedMeshContainer& container)
{
    container.textures.clear();
    // One entry is pushed per material, null included, because Render uses the material's number
    // to index this list.
    for (const MeshMaterial& material : container.mesh->materials) {
        // A texture that does not load has said why; the subset is then drawn untextured.
        container.textures.push_back(material.textureFileName.empty() || !device_
                                         ? nullptr
                                         : CharacterAssets::TextureFrom(assets_, device_, material.textureFileName));
    }
}

SkinnedMeshContainer* AnimatedModel::DrawnContainer() const
{
    // The starting height equals the threshold and the test is strict, so the near mesh is chosen
    // until a smaller height is set.
    return farContainer_ && screenHeight_ < model_detail::kNearFromPixels ? farContainer_.get() : meshContainer_.get();
}

void AnimatedModel::UpdateSkin()
{
    SkinnedMeshContainer* drawn = DrawnContainer();
    if (!drawn || !drawn->skinnedMesh) return;
    // Frames are combined before skinning, since the bones take their matrices from them; the
    // other order would show the previous pose.
    if (hierarchy_) hierarchy_->UpdateFrames(worldMatrix_);
    drawn->UpdateSkin(worldMatrix_);
}

bool AnimatedModel::Render()
{
    SkinnedMeshContainer* container = DrawnContainer();
    if (!container || !container->skinnedMesh || !device_) return false;
    UpdateSkin();
    const ModelMesh& drawn = *container->skinnedMesh;
    for (std::size_t i = 0; i < drawn.materials.size(); ++i) {
        device_->SetMaterial(drawn.materials[i].material);
        const Texture* texture = container->textures[i].get();
        // A null texture is set explicitly, otherwise this subset would be drawn with the one left
        // by the subset before.
        device_->SetTexture(0, texture ? texture->DeviceTexture() : nullptr);
        const MeshSubset& subset = drawn.subsets[i];
        // An empty subset's first index need not lie inside the index array, so it is skipped
        // before that element is addressed.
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
