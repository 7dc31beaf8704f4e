#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ModelDetail.h"
#include "model/FrameHierarchy.h"
#include "model/SkinnedMeshContainer.h"
#include "platform/RenderDevice.h"

class CharacterAssets;

namespace platform {
class XDataObject;
class XDocument;
} // namespace platform

// A character's drawable body: one skinned mesh with its materials and textures, and the frame
// tree that deforms it. Skinned on the processor every draw, into world space.
class AnimatedModel {
public:
    // Files come through `assets` when given (borrowed; it must outlive the model), else from
    // the disk every time.
    explicit AnimatedModel(platform::RenderDevice* device, CharacterAssets* assets = nullptr);
    ~AnimatedModel();
    AnimatedModel(const AnimatedModel&) = delete;
    AnimatedModel& operator=(const AnimatedModel&) = delete;

    // Reads the frames, then the first mesh of the file, and the far mesh when there is one
    // (the same body, coarser: far off, the finer face and fingers would be lost in a pixel and
    // cost as if seen). An empty name reads nothing, and what cannot be read is left out (one
    // line on stderr).
    void Load(const std::string& fileName);
    // False, drawing nothing, when there is no mesh.
    bool Render();
    // How tall the figure stands on screen, in pixels: below model_detail::kNearFromPixels the
    // far mesh is drawn. Until told, the first.
    void SetScreenHeight(float pixels) { screenHeight_ = pixels; }
    // The top of the first mesh in its bind pose, in model units (0 without one).
    float BindHeight() const { return bindHeight_; }
    // The mesh the next draw uses.
    SkinnedMeshContainer* DrawnContainer() const;
    // The matrix the top-level frames are combined with (borrowed); null stands for identity.
    void SetWorldMatrix(const platform::Matrix* world) { worldMatrix_ = world; }
    FrameHierarchy* GetHierarchy() const { return hierarchy_.get(); }
    void ResetPose();
    void UpdateSkin();

    SkinnedMeshContainer* MeshContainer() const { return meshContainer_.get(); }
    // Where the model's files came from, for the clips bound to it; null when from the disk.
    CharacterAssets* Assets() const { return assets_; }
    // Builds the model from parts made in code (tests, tools): the hierarchy first, then the mesh
    // bound to it. Texture files of the materials are loaded as in Load.
    void Assemble(std::unique_ptr<FrameHierarchy> hierarchy, std::unique_ptr<ModelMesh> mesh,
                  std::unique_ptr<SkinInfo> skin, const std::string& sourceName);

private:
    void LoadMesh(const platform::XDocument& document, const std::string& fileName);
    void FindMeshes(const platform::XDataObject& object, std::vector<const platform::XDataObject*>* meshes) const;
    std::unique_ptr<SkinnedMeshContainer> LoadContainer(const platform::XDataObject& meshObject,
                                                        const std::string& fileName);
    void AttachMesh(SkinnedMeshContainer& container, std::unique_ptr<ModelMesh> mesh, std::unique_ptr<SkinInfo> skin,
                    std::vector<std::string> problems, const std::string& fileName);
    void LoadTextures(SkinnedMeshContainer& container);

    platform::RenderDevice* device_;
    CharacterAssets* assets_;
    std::unique_ptr<SkinnedMeshContainer> meshContainer_;
    std::unique_ptr<SkinnedMeshContainer> farContainer_; // null when the file has one mesh
    float screenHeight_ = model_detail::kNearFromPixels;
    float bindHeight_ = 0.0f;
    std::unique_ptr<FrameHierarchy> hierarchy_;
    const platform::Matrix* worldMatrix_ = nullptr;
};
