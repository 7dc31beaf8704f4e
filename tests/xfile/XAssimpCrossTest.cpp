/*
 * Writes grid meshes in five file forms, reads each one with the project's own reader and with
 * Assimp, and compares the totals. The two readers arrange a mesh differently, so each result is
 * first reduced to the same four counts.
 */
#include <gtest/gtest.h>

#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <set>
#include <tuple>

#include "platform/xfile/XFile.h"
#include "xfile/XFixtures.h"

namespace {

using xfixtures::Form;

struct Counts {
    std::size_t vertices = 0; // distinct positions
    std::size_t corners = 0;  // vertex indices over all faces
    std::size_t faces = 0;
    std::size_t materials = 0;
};

Counts OurCounts(const std::string& file)
{
    // Zero counts stand for a file that failed to read or holds no mesh. They cannot pass, since
    // the grids below all have vertices.
    Counts c;
    platform::XReadOutcome r = xfixtures::Read(file);
    if (!r.Ok()) return c;
    const platform::XDataObject* mesh = r.Value()->FirstOfTemplate(platform::xguid::Mesh);
    if (!mesh) return c;
    c.vertices = mesh->Member("nVertices").Uint32();
    c.faces = mesh->Member("nFaces").Uint32();
    std::span<const std::uint32_t> faces = mesh->Member("faces").Uint32s();
    // Each face is its corner count followed by that many indices, so the step is one plus the
    // count. A 2x2 grid gives 3,0,1,3,3,0,3,2: stops at 0 and 4, six corners.
    for (std::size_t at = 0; at < faces.size(); at += 1 + faces[at])
        c.corners += faces[at];
    for (const platform::XChild& child : mesh->Children())
        if (child.object && child.object->TemplateGuid() == platform::xguid::MeshMaterialList)
            c.materials = child.object->Member("nMaterials").Uint32();
    return c;
}

// Assimp splits a mesh by material and gives every face corner its own vertex.
Counts AssimpCounts(const std::string& file)
{
    Counts c;
    Assimp::Importer importer;
    // Bytes in memory have no file name, so the hint "x" stands in for the extension. The importer
    // owns the scene, which must be used before this function returns.
    const aiScene* scene = importer.ReadFileFromMemory(file.data(), file.size(), 0, "x");
    EXPECT_NE(scene, nullptr) << importer.GetErrorString();
    if (!scene) return c;
    // Copies of one vertex carry equal coordinates and collapse in the set, which undoes the
    // splitting.
    std::set<std::tuple<float, float, float>> positions;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        c.faces += mesh->mNumFaces;
        c.corners += mesh->mNumVertices;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            positions.emplace(mesh->mVertices[v].x, mesh->mVertices[v].y, mesh->mVertices[v].z);
    }
    c.vertices = positions.size();
    c.materials = scene->mNumMaterials;
    return c;
}

struct MeshCase {
    std::size_t columns;
    std::size_t rows;
    std::size_t materials;
};

TEST(XAssimpCrossCheck, VertexFaceAndMaterialCountsAgree)
{
    const MeshCase cases[] = {{2, 2, 1}, {3, 2, 2}, {17, 9, 3}, {64, 40, 1}, {5, 120, 4}};
    for (Form form : {Form::Text, Form::Binary32, Form::Binary64, Form::TextZip, Form::BinaryZip}) {
        for (const MeshCase& m : cases) {
            std::string file = xfixtures::MeshFile(m.columns, m.rows, m.materials, form);
            Counts ours = OurCounts(file);
            Counts theirs = AssimpCounts(file);
            std::string label = xfixtures::FormName(form) + " " + std::to_string(m.columns) + "x" +
                                std::to_string(m.rows) + " with " + std::to_string(m.materials) + " materials";
            // Checking against the requested size first catches both readers being wrong in the
            // same way. A 17x9 grid must give 153 vertices.
            EXPECT_EQ(ours.vertices, m.columns * m.rows) << label;
            EXPECT_EQ(ours.vertices, theirs.vertices) << label;
            EXPECT_EQ(ours.corners, theirs.corners) << label;
            EXPECT_EQ(ours.faces, theirs.faces) << label;
            EXPECT_EQ(ours.materials, theirs.materials) << label;
        }
    }
}

} // namespace
