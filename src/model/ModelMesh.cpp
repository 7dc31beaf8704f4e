/*
 * Filters a mesh's index list in place of its old one, leaving vertices alone so that vertex
 * numbers stay valid.
 */
#include "model/ModelMesh.h"

void ModelMesh::RemoveTriangles(const std::vector<bool>& excluded)
{
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    for (MeshSubset& subset : subsets) {
        auto first = static_cast<std::uint32_t>(kept.size());
        for (std::uint32_t i = 0; i + 3 <= subset.indexCount; i += 3) {
            const std::uint32_t* triangle = &indices[subset.firstIndex + i];
            if (excluded[triangle[0]] || excluded[triangle[1]] || excluded[triangle[2]]) continue;
            kept.insert(kept.end(), triangle, triangle + 3);
        }
        // Emptied subsets stay, keeping subset i with material i. Losing one of two triangles
        // turns runs (0,6),(6,3) into (0,3),(3,3).
        subset.firstIndex = first;
        subset.indexCount = static_cast<std::uint32_t>(kept.size()) - first;
    }
    indices = std::move(kept);
}
