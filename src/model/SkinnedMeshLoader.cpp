/*
 * Builds a drawable mesh and its skin from one parsed mesh object. Load copies the file's lists
 * into members, lets child objects supply normals, texture coordinates, materials and bones, and
 * then runs the build steps: faces become triangles, corners become vertices, triangles are
 * grouped by material, and bone weights are spread to split vertices. Unusable data is left out
 * and loading goes on, with problems_ collecting messages; Load fails when no triangle is left.
 * triangles_ is appended to and not cleared here, so each mesh takes a loader of its own.
 */
#include "model/SkinnedMeshLoader.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

#include "platform/xfile/XFile.h"

namespace {

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

template <typename T>
std::vector<T> Copy(std::span<const T> values)
{
    return std::vector<T>(values.begin(), values.end());
}

// Fewer than three values leave red, green and blue at their defaults; alpha is 1 unless a fourth
// value gives it.
platform::ColourValue Colour(std::span<const float> values)
{
    platform::ColourValue c;
    if (values.size() >= 3) {
        c.r = values[0];
        c.g = values[1];
        c.b = values[2];
    }
    c.a = values.size() >= 4 ? values[3] : 1.0f;
    return c;
}

MeshMaterial DefaultMaterial()
{
    MeshMaterial material;
    material.material.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.material.ambient = material.material.diffuse;
    return material;
}

MeshMaterial ReadMaterial(const platform::XDataObject& object)
{
    MeshMaterial result;
    platform::Material& m = result.material;
    m.diffuse = Colour(object.Member(0).Floats());
    m.power = object.Member(1).Float();
    m.specular = Colour(object.Member(2).Floats());
    m.emissive = Colour(object.Member(3).Floats());
    // Drawing is unlit: the ambient colour follows the diffuse one.
    m.ambient = m.diffuse;
    // Resolve is used so that a texture name given by reference counts too; the first one found
    // wins.
    for (const platform::XChild& child : object.Children()) {
        const platform::XDataObject* texture = child.Resolve();
        if (texture && texture->TemplateGuid() == platform::xguid::TextureFilename) {
            result.textureFileName = std::string(texture->Member(0).String());
            break;
        }
    }
    return result;
}

} // namespace

void SkinnedMeshLoader::AddProblem(std::string problem)
{
    problems_.push_back(std::move(problem));
}

core::Status SkinnedMeshLoader::Load(const platform::XDataObject& meshObject)
{
    // Read before the children, because the texture coordinate and skin weight readers check
    // against this count.
    vertexCount_ = meshObject.Member(0).Uint32();
    positions_ = Copy(meshObject.Member(1).Floats());
    if (positions_.size() != std::size_t{vertexCount_} * 3) {
        AddProblem("mesh vertex list does not match its count");
        // Cut to the vertices that have a whole position: a count of 10 with 24 floats becomes 8,
        // while a count of 6 with 24 floats stays 6.
        vertexCount_ = static_cast<std::uint32_t>(std::min<std::size_t>(vertexCount_, positions_.size() / 3));
    }
    ReadFaces(meshObject);
    ReadChildren(meshObject);
    // BuildTriangles rejects a face whose material number is not below the list's size, so an
    // empty list would lose every face.
    if (materials_.empty()) materials_.push_back(DefaultMaterial());
    BuildTriangles();
    if (vertexCount_ == 0 || triangles_.empty()) {
        AddProblem("mesh has no drawable triangle");
        std::string why;
        for (const std::string& problem : problems_)
            why += (why.empty() ? "" : "; ") + problem;
        return core::Fail(why);
    }
    mesh_ = std::make_unique<ModelMesh>();
    // The order matters: BuildSubsets regroups the indices made here, and BuildSkin needs the file
    // vertex recorded for each slot.
    BuildVertices();
    BuildSubsets();
    BuildSkin();
    return {};
}

void SkinnedMeshLoader::ReadFaces(const platform::XDataObject& meshObject)
{
    // A flat run of faces, each a corner count followed by that many vertex numbers: 3, 0, 1, 2,
    // 4, 2, 1, 5, 6 is a triangle and then a quad.
    faceData_ = Copy(meshObject.Member(3).Uint32s());
}

void SkinnedMeshLoader::ReadChildren(const platform::XDataObject& meshObject)
{
    for (const platform::XChild& child : meshObject.Children()) {
        if (child.reference || !child.object) continue;
        const platform::XDataObject& object = *child.object;
        const platform::XGuid& type = object.TemplateGuid();
        if (type == platform::xguid::MeshNormals)
            ReadNormals(object);
        else if (type == platform::xguid::MeshTextureCoords)
            ReadTextureCoords(object);
        else if (type == platform::xguid::MeshMaterialList)
            ReadMaterialList(object);
        else if (type == platform::xguid::SkinWeights)
            ReadSkinWeights(object);
    }
}

void SkinnedMeshLoader::ReadNormals(const platform::XDataObject& object)
{
    normals_ = Copy(object.Member(1).Floats());
    // Laid out like faceData_, with normal numbers in place of vertex numbers; BuildTriangles
    // walks the two lists side by side.
    faceNormalData_ = Copy(object.Member(3).Uint32s());
}

void SkinnedMeshLoader::ReadTextureCoords(const platform::XDataObject& object)
{
    textureCoords_ = Copy(object.Member(1).Floats());
    if (textureCoords_.size() < std::size_t{vertexCount_} * 2) AddProblem("fewer texture coordinates than vertices");
}

void SkinnedMeshLoader::ReadMaterialList(const platform::XDataObject& object)
{
    std::uint32_t materialCount = object.Member(0).Uint32();
    faceMaterials_ = Copy(object.Member(2).Uint32s());
    materials_.clear();
    for (const platform::XChild& child : object.Children()) {
        const platform::XDataObject* material = child.Resolve();
        if (!material || material->TemplateGuid() != platform::xguid::Material) continue;
        if (materials_.size() < materialCount) materials_.push_back(ReadMaterial(*material));
    }
    if (materials_.size() < materialCount) {
        AddProblem("material list names " + std::to_string(materialCount) + " materials but holds " +
                   std::to_string(materials_.size()));
        // The count is only a number in the file: plain materials stand in for the missing ones
        // as far as the faces name them, and never more than there are faces.
        std::uint64_t named = 0;
        // Widened to 64 bits before adding 1, so the largest 32-bit number does not wrap to 0.
        for (std::uint32_t material : faceMaterials_)
            named = std::max<std::uint64_t>(named, std::uint64_t{material} + 1);
        // With a count of 1000, 2 materials held, 12 faces and 4 as the highest number named, this
        // is min(1000, 5, 12) = 5, so three plain materials are added.
        const std::uint64_t padded =
            std::min({std::uint64_t{materialCount}, named, std::uint64_t{faceMaterials_.size()}});
        if (padded > materials_.size()) materials_.resize(padded, DefaultMaterial());
    }
}

void SkinnedMeshLoader::ReadSkinWeights(const platform::XDataObject& object)
{
    SkinBone bone;
    bone.name = std::string(object.Member(0).String());
    std::span<const std::uint32_t> vertices = object.Member(2).Uint32s();
    std::span<const float> weights = object.Member(3).Floats();
    std::span<const float> offset = object.Member(4).Floats();
    if (offset.size() == 16)
        for (int i = 0; i < 16; ++i)
            bone.offset.m[i / 4][i % 4] = offset[i];
    std::size_t dropped = 0;
    // Vertices and weights pair up by position, so the longer list's tail is ignored.
    for (std::size_t i = 0; i < vertices.size() && i < weights.size(); ++i) {
        // Later steps use these numbers as indices without checking them again, so a vertex out of
        // range must be dropped here.
        if (vertices[i] >= vertexCount_ || !std::isfinite(weights[i])) {
            ++dropped;
            continue;
        }
        bone.vertices.push_back(vertices[i]);
        bone.weights.push_back(weights[i]);
    }
    if (dropped)
        AddProblem("bone \"" + bone.name + "\" weighs " + Counted(dropped, "missing vertex", "missing vertices"));
    bones_.push_back(std::move(bone));
}

void SkinnedMeshLoader::BuildTriangles()
{
    std::size_t normalCount = normals_.size() / 3;
    bool perVertexNormals = normalCount == vertexCount_;
    std::size_t position = 0, normalPosition = 0, broken = 0, face = 0;
    while (position < faceData_.size()) {
        std::uint32_t count = faceData_[position];
        // Compared by subtraction so that a huge count cannot overflow; position is below the
        // size, so the right side cannot wrap. A face running past the end stops the walk, and the
        // triangles made so far stay.
        if (count > faceData_.size() - position - 1) break;
        const std::uint32_t* indices = &faceData_[position + 1];
        position += 1 + std::size_t{count};

        const std::uint32_t* normalIndices = nullptr;
        if (normalPosition < faceNormalData_.size()) {
            std::uint32_t normalFaceCount = faceNormalData_[normalPosition];
            if (normalFaceCount <= faceNormalData_.size() - normalPosition - 1) {
                // If the corner counts differ, this face goes without normal numbers, but the
                // position still moves past its entry so that later faces stay in step.
                if (normalFaceCount == count) normalIndices = &faceNormalData_[normalPosition + 1];
                normalPosition += 1 + std::size_t{normalFaceCount};
            } else {
                normalPosition = faceNormalData_.size();
            }
        }
        std::uint32_t material = 0;
        // Faces beyond the end of the list take its last entry, so a list of one entry covers the
        // whole mesh. Rejected faces are counted in `face` too, which keeps the numbering that of
        // the file.
        if (!faceMaterials_.empty()) material = faceMaterials_[std::min(face, faceMaterials_.size() - 1)];
        ++face;

        bool valid = count >= 3 && material < materials_.size();
        for (std::uint32_t i = 0; valid && i < count; ++i)
            valid = indices[i] < vertexCount_;
        if (!valid) {
            ++broken;
            continue;
        }
        // A face with its own normal numbers uses those, and one out of range means no normal.
        // Without them the vertex number serves, provided the file has exactly one normal per
        // vertex.
        auto corner = [&](std::uint32_t i) {
            std::uint32_t normal = kNoNormal;
            if (normalIndices && normalIndices[i] < normalCount)
                normal = normalIndices[i];
            else if (!normalIndices && perVertexNormals)
                normal = indices[i];
            return Corner{indices[i], normal};
        };
        // Splits the face into a fan around its first corner: corners 0, 1, 2, 3 give (0, 1, 2)
        // and (0, 2, 3).
        for (std::uint32_t i = 1; i + 1 < count; ++i)
            triangles_.push_back({{corner(0), corner(i), corner(i + 1)}, material});
    }
    if (broken) AddProblem(Counted(broken, "face refers", "faces refer") + " to missing vertices or materials");
}

void SkinnedMeshLoader::BuildVertices()
{
    ModelMesh& mesh = *mesh_;
    mesh.vertices.resize(vertexCount_);
    mesh.fileVertex.resize(vertexCount_);
    std::vector<bool> assigned(vertexCount_, false);
    std::vector<std::uint32_t> slotNormal(vertexCount_, kNoNormal);
    std::unordered_map<std::uint64_t, std::uint32_t> splits;

    // Writes both lists by slot, so the slot must already exist in each. Missing texture
    // coordinates leave u and v as they were.
    auto fill = [&](std::uint32_t slot, std::uint32_t fileVertex, std::uint32_t normal) {
        platform::MeshVertex& v = mesh.vertices[slot];
        v.position = {positions_[fileVertex * 3], positions_[fileVertex * 3 + 1], positions_[fileVertex * 3 + 2]};
        if (normal != kNoNormal) v.normal = {normals_[normal * 3], normals_[normal * 3 + 1], normals_[normal * 3 + 2]};
        if (std::size_t{fileVertex} * 2 + 1 < textureCoords_.size()) {
            v.u = textureCoords_[fileVertex * 2];
            v.v = textureCoords_[fileVertex * 2 + 1];
        }
        mesh.fileVertex[slot] = fileVertex;
    };
    // Slots below vertexCount_ keep the file's numbering. Filling them all first gives a position
    // even to vertices that no triangle uses.
    for (std::uint32_t v = 0; v < vertexCount_; ++v)
        fill(v, v, vertexCount_ == normals_.size() / 3 ? v : kNoNormal);

    mesh.indices.reserve(triangles_.size() * 3);
    for (const Triangle& triangle : triangles_) {
        for (const Corner& corner : triangle.corners) {
            std::uint32_t v = corner.vertex;
            // The first corner to use a vertex claims the original slot for its normal.
            if (!assigned[v]) {
                assigned[v] = true;
                slotNormal[v] = corner.normal;
                fill(v, v, corner.normal);
            }
            std::uint32_t slot = v;
            // Say vertex 5 of 8 is first used with normal 2 and then with normal 7: the second use
            // gets new slot 8, later corners with normal 7 share slot 8, and those with normal 2
            // stay on slot 5.
            if (slotNormal[v] != corner.normal) {
                std::uint64_t key = (std::uint64_t{v} << 32) | corner.normal;
                // The size before growth is the index the new vertex will get if the key is new.
                auto [it, added] = splits.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
                if (added) {
                    mesh.vertices.emplace_back();
                    mesh.fileVertex.push_back(v);
                    fill(it->second, v, corner.normal);
                }
                slot = it->second;
            }
            mesh.indices.push_back(slot);
        }
    }
}

void SkinnedMeshLoader::BuildSubsets()
{
    // Triangles grouped by material, file order kept within each group.
    ModelMesh& mesh = *mesh_;
    std::vector<std::uint32_t> grouped;
    grouped.reserve(mesh.indices.size());
    // One subset per material, even if empty, so that subset and material numbers agree. Triangles
    // with materials 1, 0, 1 give subset 0 first index 0 and count 3, and subset 1 first index 3
    // and count 6.
    mesh.subsets.assign(materials_.size(), {});
    for (std::uint32_t m = 0; m < materials_.size(); ++m) {
        mesh.subsets[m].firstIndex = static_cast<std::uint32_t>(grouped.size());
        for (std::size_t t = 0; t < triangles_.size(); ++t)
            if (triangles_[t].material == m)
                grouped.insert(grouped.end(), mesh.indices.begin() + t * 3, mesh.indices.begin() + t * 3 + 3);
        mesh.subsets[m].indexCount = static_cast<std::uint32_t>(grouped.size()) - mesh.subsets[m].firstIndex;
    }
    mesh.indices = std::move(grouped);
    // Moved last, because the loop above still needs the list's size.
    mesh.materials = std::move(materials_);
}

void SkinnedMeshLoader::BuildSkin()
{
    // skin_ is left unset here, which SkinnedMeshContainer::SetMesh accepts as a mesh without
    // weights.
    if (bones_.empty()) return;
    // Every copy of a split file vertex moves with it.
    const ModelMesh& mesh = *mesh_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> copies;
    for (std::uint32_t slot = vertexCount_; slot < mesh.VertexCount(); ++slot)
        copies.emplace_back(mesh.fileVertex[slot], slot);
    // equal_range below needs the pairs ordered by file vertex.
    std::sort(copies.begin(), copies.end());
    for (SkinBone& bone : bones_) {
        // Taken before the loop because copies are appended to the same list; going on into them
        // would look up slot numbers as file vertices.
        std::size_t fileEntries = bone.vertices.size();
        for (std::size_t i = 0; i < fileEntries; ++i) {
            auto range = std::equal_range(copies.begin(), copies.end(), std::make_pair(bone.vertices[i], 0u),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto it = range.first; it != range.second; ++it) {
                // If file vertex 5 has a copy in slot 8 and weight 0.7, slot 8 joins the bone with
                // 0.7 as well, so the two do not drift apart when skinned.
                bone.vertices.push_back(it->second);
                bone.weights.push_back(bone.weights[i]);
            }
        }
    }
    skin_ = std::make_unique<SkinInfo>(mesh.VertexCount(), std::move(bones_));
}
