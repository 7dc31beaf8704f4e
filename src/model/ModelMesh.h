#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderDevice.h"

// A run of the index list drawn with one material.
struct MeshSubset {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshMaterial {
    platform::Material material;
    std::string textureFileName; // empty when the material names no texture
};

// A triangle mesh in the device's vertex layout, its triangles grouped by material so that
// subset i is drawn with material i.
struct ModelMesh {
    std::vector<platform::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSubset> subsets;
    std::vector<MeshMaterial> materials;
    // For every vertex, the vertex of the file it was made from (vertices are split where one
    // file vertex carries different normals on different faces).
    std::vector<std::uint32_t> fileVertex;

    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size()); }
    // Leaves out every triangle that uses a vertex marked in `excluded`, keeping the subsets.
    void RemoveTriangles(const std::vector<bool>& excluded);
};
