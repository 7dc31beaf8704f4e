#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "model/ModelMesh.h"
#include "model/SkinInfo.h"

namespace platform {
class XDataObject;
}

// Turns one Mesh object of a model file into a drawable mesh and its skin: positions, normals,
// texture coordinates, polygons cut into triangle fans, triangles grouped by material, the
// materials with their texture file names, and the skin weights with their offset matrices.
// Whatever refers to something that is not there (a face naming a missing vertex or material,
// a weight naming a missing vertex) is left out and described in Problems().
class SkinnedMeshLoader {
public:
    // Fails, saying why, when the object yields nothing drawable.
    core::Status Load(const platform::XDataObject& meshObject);

    std::unique_ptr<ModelMesh> TakeMesh() { return std::move(mesh_); }
    // Null when the mesh has no skin weights.
    std::unique_ptr<SkinInfo> TakeSkinInfo() { return std::move(skin_); }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    struct Corner {
        std::uint32_t vertex;
        std::uint32_t normal; // kNoNormal when the file gives none
    };
    struct Triangle {
        Corner corners[3];
        std::uint32_t material;
    };
    static constexpr std::uint32_t kNoNormal = 0xFFFFFFFFu;

    void ReadFaces(const platform::XDataObject& meshObject);
    void ReadChildren(const platform::XDataObject& meshObject);
    void ReadNormals(const platform::XDataObject& object);
    void ReadTextureCoords(const platform::XDataObject& object);
    void ReadMaterialList(const platform::XDataObject& object);
    void ReadSkinWeights(const platform::XDataObject& object);
    void BuildTriangles();
    void BuildVertices();
    void BuildSubsets();
    void BuildSkin();
    void AddProblem(std::string problem);

    std::uint32_t vertexCount_ = 0;
    std::vector<float> positions_;
    std::vector<std::uint32_t> faceData_; // n i i i n i i i ...
    std::vector<float> normals_;
    std::vector<std::uint32_t> faceNormalData_;
    std::vector<float> textureCoords_;
    std::vector<std::uint32_t> faceMaterials_;
    std::vector<MeshMaterial> materials_;
    std::vector<SkinBone> bones_;
    std::vector<Triangle> triangles_;
    std::unique_ptr<ModelMesh> mesh_;
    std::unique_ptr<SkinInfo> skin_;
    std::vector<std::string> problems_;
};
