/*
 * Writes the model, animation, profile and texture files that tests load. The X files are built as
 * trees of XOutputObject, with small helpers for frames, materials and skin weights, and then
 * written by an XWriter; the other files go out as raw bytes through WriteTextFile. The strip
 * model and the animations take their frames from the same helper, so their names agree. A failed
 * ASSERT ends only the function it stands in, so the calling test runs on unless it checks for
 * fatal failures.
 */
#include "model/TestModelFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <fstream>

#include "model/CharacterProfile.h"
#include "platform/xfile/XFile.h"

namespace {

// Gives the 16 values row by row, which puts the translation at indices 12 to 14.
std::vector<float> MatrixValues(const platform::Matrix& m)
{
    std::vector<float> values;
    for (const auto& row : m.m)
        values.insert(values.end(), row, row + 4);
    return values;
}

platform::XOutputObject FrameObject(const std::string& name, const platform::Matrix& pose)
{
    platform::XOutputObject frame("Frame", name);
    // AddChild returns the added child, so the chained Floats fills the matrix object and not the
    // frame.
    frame.AddChild(platform::XOutputObject("FrameTransformMatrix")).Floats(MatrixValues(pose));
    return frame;
}

// Lower at the origin with Upper below it, as the strip model and its animations name them.
platform::XOutputObject StripFrames(float scale)
{
    platform::XOutputObject lower = FrameObject("Lower", platform::Matrix::Identity());
    lower.AddChild(FrameObject("Upper", platform::MatrixTranslation(0.0f, 10.0f * scale, 0.0f)));
    return lower;
}

platform::XOutputObject MaterialObject(float r, float g, float b, const std::string& texture)
{
    platform::XOutputObject material("Material");
    // The order is fixed by the Material template: face colour with alpha, power, specular colour,
    // emissive colour, eleven floats in all.
    material.Float(r).Float(g).Float(b).Float(1.0f).Float(0.0f);
    material.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f);
    if (!texture.empty()) material.AddChild(platform::XOutputObject("TextureFilename")).String(texture);
    return material;
}

// The count written is that of the vertices and it covers the weights too, so both lists must have
// the same length.
platform::XOutputObject SkinWeightsObject(const std::string& bone, const std::vector<std::uint32_t>& vertices,
                                          const std::vector<float>& weights, const platform::Matrix& offset)
{
    platform::XOutputObject skin("SkinWeights");
    skin.String(bone).Dword(static_cast<std::uint32_t>(vertices.size())).Dwords(vertices).Floats(weights);
    skin.Floats(MatrixValues(offset));
    return skin;
}

// Returns void because ASSERT_TRUE can only be used in a function that does.
void Write(platform::XWriter& writer, const std::string& path)
{
    std::string error;
    ASSERT_TRUE(writer.WriteFile(path, &error)) << error;
}

} // namespace

TempDir::TempDir()
{
    // The process id keeps test programs running side by side apart, and the counter separates
    // directories within one process: process 1234 gets 1234-0, then 1234-1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("korvath-model-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // The overload with an error code reports a failed removal there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps every byte as given, which the TGA and binary X files written through here
    // depend on.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void ConvertToBinary(const std::string& path)
{
    // The file is read in full before the same path is overwritten, and a read or conversion error
    // returns with the file untouched.
    platform::XParseResult read = platform::XReader().ReadFile(path);
    ASSERT_TRUE(read.Ok()) << read.error;
    platform::XWriter writer;
    for (const platform::XDataObject* object : read.document->Objects())
        writer.AddObject(platform::XOutputObject::FromObject(*object));
    std::string bytes, error;
    ASSERT_TRUE(writer.WriteBinary(&bytes, &error)) << error;
    WriteTextFile(path, bytes);
}

// Made for row vectors: with a quarter turn the first row is (0, 1, 0, 0), so (1, 0, 0) goes to
// (0, 1, 0).
platform::Matrix RotationZ(float radians)
{
    platform::Matrix r = platform::Matrix::Identity();
    r.m[0][0] = std::cos(radians);
    r.m[0][1] = std::sin(radians);
    r.m[1][0] = -std::sin(radians);
    r.m[1][1] = std::cos(radians);
    return r;
}

platform::Vec3 StripModel::BindPosition(std::uint32_t vertex, float scale)
{
    // Even vertices are on the left, and the integer division gives the row: vertex 3 at scale 2
    // is at (2, 20, 0).
    float x = (vertex % 2 == 0) ? -scale : scale;
    return {x, 10.0f * scale * static_cast<float>(vertex / 2), 0.0f};
}

void WriteStripModel(const std::string& path, const StripModel& model)
{
    platform::XWriter writer;
    platform::XOutputObject mesh("Mesh", "Strip");
    std::vector<float> positions;
    for (std::uint32_t v = 0; v < StripModel::kVertexCount; ++v) {
        platform::Vec3 p = StripModel::BindPosition(v, model.scale);
        positions.insert(positions.end(), {p.x, p.y, p.z});
    }
    // Each face starts with its number of indices, so this reads as quad 0, 2, 3, 1 and quad 2, 4,
    // 5, 3.
    std::vector<std::uint32_t> faces = {4, 0, 2, 3, 1, 4, 2, 4, 5, 3};
    std::uint32_t faceCount = 2;
    if (model.extraFaceIndex) {
        // A triangle from vertices 0 and 1 to the given index; 6 or more names a vertex the mesh
        // doesn't have.
        faces.insert(faces.end(), {3, 0, 1, model.extraFaceIndex});
        ++faceCount;
    }
    mesh.Dword(StripModel::kVertexCount).Floats(positions).Dword(faceCount).Dwords(faces);

    platform::XOutputObject normals("MeshNormals");
    std::vector<float> normalValues;
    for (std::uint32_t v = 0; v < StripModel::kVertexCount; ++v)
        normalValues.insert(normalValues.end(), {0, 0, -1});
    normals.Dword(StripModel::kVertexCount).Floats(normalValues).Dword(faceCount).Dwords(faces);
    // The normals use the same face list, where the extra index would count as a normal index too,
    // so with an extra face the block is left out.
    if (!model.extraFaceIndex) mesh.AddChild(normals);

    platform::XOutputObject coords("MeshTextureCoords");
    std::vector<float> uv = {0, 1, 1, 1, 0, 0.5f, 1, 0.5f, 0, 0, 1, 0};
    coords.Dword(StripModel::kVertexCount).Floats(uv);
    mesh.AddChild(coords);

    platform::XOutputObject materials("MeshMaterialList");
    // One material index per face, so the list has to grow together with faceCount.
    std::vector<std::uint32_t> faceMaterials = {0, 1};
    if (model.extraFaceIndex) faceMaterials.push_back(0);
    // The count is written as given while two materials always follow, so a value other than 2
    // makes a file that contradicts itself.
    materials.Dword(model.materialCount).Dword(faceCount).Dwords(faceMaterials);
    materials.AddChild(MaterialObject(1.0f, 0.0f, 0.0f, model.texture0));
    materials.AddChild(MaterialObject(0.0f, 0.0f, 1.0f, model.texture1));
    mesh.AddChild(materials);

    // At most two weights per vertex, at most four per face, and two bones.
    mesh.AddChild(platform::XOutputObject("XSkinMeshHeader")).Dword(2).Dword(4).Dword(2);
    mesh.AddChild(
        SkinWeightsObject(model.lowerBoneName, {0, 1, 2, 3}, {1.0f, 1.0f, 0.5f, 0.5f}, platform::Matrix::Identity()));
    std::vector<std::uint32_t> upperVertices = {2, 3, 4, 5};
    if (model.extraWeightIndex) upperVertices.push_back(model.extraWeightIndex);
    std::vector<float> upperWeights(upperVertices.size(), 1.0f);
    // Vertices 2 and 3 also have 0.5 from the lower bone, so their weights add up to 1. An extra
    // vertex gets the full 1.0.
    upperWeights[0] = upperWeights[1] = 0.5f;
    // The offset undoes Upper's bind position: at scale 1, vertex 4 at y = 20 is at y = 10 in the
    // bone's own space.
    mesh.AddChild(SkinWeightsObject("Upper", upperVertices, upperWeights,
                                    platform::MatrixTranslation(0.0f, -10.0f * model.scale, 0.0f)));

    platform::XOutputObject lower = StripFrames(model.scale);
    lower.AddChild(mesh);
    writer.AddObject(lower);
    if (model.secondMeshUnderLaterFrame) {
        // Later becomes a second top-level object beside Lower, and its single triangle has no
        // normals, materials or weights.
        platform::XOutputObject later = FrameObject("Later", platform::Matrix::Identity());
        platform::XOutputObject other("Mesh", "Other");
        other.Dword(3)
            .Floats(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0})
            .Dword(1)
            .Dwords(std::vector<std::uint32_t>{3, 0, 1, 2});
        later.AddChild(other);
        writer.AddObject(later);
    }
    Write(writer, path);
}

void WriteSplitNormalsModel(const std::string& path)
{
    // Face 0 uses normal 0 and face 1 uses normal 1. Vertices 1 and 2 are in both faces, so the
    // four positions make six different pairs of position and normal.
    WriteTextFile(path, R"(xof 0303txt 0032
Frame Bone {
 FrameTransformMatrix { 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }
 Mesh Folded {
  4;
  0;0;0;, 1;0;0;, 0;1;0;, 1;1;1;;
  2;
  3;0,1,2;, 3;1,3,2;;
  MeshNormals {
   2;
   0;0;-1;, 1;0;0;;
   2;
   3;0,0,0;, 3;1,1,1;;
  }
  SkinWeights { "Bone"; 4; 0,1,2,3; 1,1,1,1; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }
 }
}
)");
}

void WriteAnimation(const std::string& path, const std::vector<TrackRecipe>& tracks)
{
    platform::XWriter writer;
    writer.AddObject(StripFrames(1.0f));
    platform::XOutputObject set("AnimationSet", "Clip");
    for (const TrackRecipe& track : tracks) {
        platform::XOutputObject animation("Animation");
        animation.AddReference(track.frame);
        platform::XOutputObject key("AnimationKey");
        key.Dword(track.keyType).Dword(static_cast<std::uint32_t>(track.keys.size()));
        for (const KeyRecipe& k : track.keys) {
            key.Dword(k.time);
            if (track.keyType == 4) {
                std::vector<float> values = MatrixValues(k.matrix);
                // Cuts the matrix short or pads it with zeros so that the values match the count
                // written next; 12 drops the translation row.
                values.resize(track.matrixValues);
                key.Dword(track.matrixValues).Floats(values);
            } else {
                // Type 0 gets four values and the other types three, taken from the translation
                // row plus 2. A translation of (1, 0, 0) gives 3, 2, 2 and, for type 0, 3 again.
                std::uint32_t count = track.keyType == 0 ? 4 : 3;
                key.Dword(count);
                for (std::uint32_t i = 0; i < count; ++i)
                    key.Float(k.matrix.m[3][i % 3] + 2.0f);
            }
        }
        animation.AddChild(key);
        set.AddChild(animation);
    }
    writer.AddObject(set);
    Write(writer, path);
}

void WriteProfile(const std::string& path, const ProfileRecipe& profile)
{
    platform::XWriter writer;
    std::string error;
    // Templates are registered before they are declared or used, and a failure returns before a
    // file is written.
    ASSERT_TRUE(writer.RegisterTemplates(CharacterProfile::kTemplates, &error)) << error;
    for (const char* name :
         {"D3DX_PROFILE", "D3DX_PROFILEANIMS", "D3DX_PROFILEANIM", "D3DX_PROFILESOUNDS", "D3DX_PROFILESOUND"})
        ASSERT_TRUE(writer.DeclareTemplate(name));

    platform::XOutputObject animations("D3DX_PROFILEANIMS", "Animations");
    for (const auto& [index, file] : profile.animations)
        animations.AddChild(platform::XOutputObject("D3DX_PROFILEANIM")).Dword(index).String(file);
    platform::XOutputObject sounds("D3DX_PROFILESOUNDS", "Sounds");
    // Sounds put the file name before the number, the reverse of the animation entries.
    for (const auto& [file, id] : profile.sounds)
        sounds.AddChild(platform::XOutputObject("D3DX_PROFILESOUND")).String(file).Dword(id);

    platform::XOutputObject root("D3DX_PROFILE", "Profile");
    root.String(profile.model);
    if (profile.soundsFirst) {
        root.AddChild(sounds);
        root.AddChild(animations);
    } else {
        root.AddChild(animations);
        root.AddChild(sounds);
    }
    // The same list goes in again under the same name; with soundsFirst the order is sounds,
    // animations, sounds.
    if (profile.secondSoundList) root.AddChild(sounds);
    writer.AddObject(root);
    if (!profile.secondProfileModel.empty()) {
        // This profile has only a model name, without animation or sound lists.
        platform::XOutputObject second("D3DX_PROFILE", "Second");
        second.String(profile.secondProfileModel);
        writer.AddObject(second);
    }
    Write(writer, path);
}

void WriteSolidTga(const std::string& path, std::uint32_t width, std::uint32_t height, std::uint32_t argb)
{
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    // Sizes are 16 bits with the low byte first: a width of 300 becomes 0x2C, 0x01. Values above
    // 65535 don't fit.
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28; // top-left origin, 8 alpha bits
    for (std::uint32_t i = 0; i < width * height; ++i)
        for (int shift : {0, 8, 16, 24})
            bytes.push_back(static_cast<char>((argb >> shift) & 0xFF));
    WriteTextFile(path, bytes);
}
