/*
 * Turns a character's skeleton, skinned mesh and clips, all held in centimetres, into X file
 * objects in world units, and writes them as model, animation and profile files. Data flows one
 * way: static builders assemble trees of output objects, and the Write functions hand those trees
 * to an XWriter and return its success or failure. Model and animation files carry the same frame
 * tree, and bones are tied to skin weights and tracks by name, so a skeleton's bone names must
 * match across both. FileNames supplies the names that the profile lists, so the files have to be
 * saved under those same names.
 */
#include "characters/CharacterFiles.h"

#include <algorithm>
#include <set>

#include "platform/xfile/XWriter.h"

using platform::Matrix;
using platform::XOutputObject;

// The member order here is the order Profile must write values in: a sound, for instance, is its
// file and then its number. The open brackets let the objects take children.
const char* const kProfileTemplates = R"(xof 0303txt 0032
template D3DX_PROFILE {
 <85739462-CA56-4991-BC7B-AFE7FBEA34DA>
 STRING ModelFile;
 [...]
}
template D3DX_PROFILEANIMS {
 <3C64B17C-800C-440D-B073-CE4CDF83D49E>
 DWORD Count;
 [...]
}
template D3DX_PROFILEANIM {
 <CB6639A6-F89E-4A4A-8B2E-D41895AA1A76>
 DWORD AnimationIndex;
 STRING AnimationFile;
}
template D3DX_PROFILESOUNDS {
 <56449EB4-D478-4E4E-B23C-61C2DE14ECC1>
 DWORD Count;
 [...]
}
template D3DX_PROFILESOUND {
 <03908E36-8DA2-48F1-BF94-C20ECAD788AD>
 STRING SoundFile;
 DWORD SoundID;
}
)";

namespace {

// From the centimetres the body is shaped in to world units: every translation shrinks, the
// rotations stay.
platform::Vec3 ToWorld(const platform::Vec3& v)
{
    return v * kUnitsPerCentimetre;
}

Matrix ToWorld(Matrix m)
{
    // Row 3 holds the translation, so an offset of 100 cm becomes 37 units while the rotation rows
    // keep unit length. Scaling the whole matrix would shrink the body again at each joint down
    // the chain.
    for (int c = 0; c < 3; ++c)
        m.m[3][c] *= kUnitsPerCentimetre;
    return m;
}

void PutMatrix(XOutputObject& o, const Matrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            o.Float(m.m[r][c]);
}

// Builds the frame of one bone and, by recursion, of the bones below it, finding children by
// scanning the whole skeleton for this parent. Parent links must form a tree, since a cycle
// reached from here would recurse without end. Frames get a translation only, so the rest pose has
// no rotations.
XOutputObject FrameObject(const Skeleton& skeleton, int bone)
{
    XOutputObject frame("Frame", skeleton[bone].name);
    const platform::Vec3 t = ToWorld(skeleton.Offset(bone));
    XOutputObject transform("FrameTransformMatrix");
    PutMatrix(transform, platform::MatrixTranslation(t.x, t.y, t.z));
    frame.AddChild(std::move(transform));
    for (int child = 0; child < skeleton.Count(); ++child)
        if (skeleton[child].parent == bone) frame.AddChild(FrameObject(skeleton, child));
    return frame;
}

// Writes the face count, then each triangle as its corner count, 3, and three indices. Mesh uses
// it for both the surface and the normals, which works because positions and normals run in
// parallel under one index.
void PutFaces(XOutputObject& o, const CharacterMesh& mesh)
{
    o.Dword(static_cast<std::uint32_t>(mesh.triangles.size()));
    for (const auto& t : mesh.triangles)
        o.Dword(3).Dword(t[0]).Dword(t[1]).Dword(t[2]);
}

const char* ClipFileSuffix(ClipKind kind)
{
    switch (kind) {
        case ClipKind::Walk: return " Walk.x";
        case ClipKind::Talk: return " Talk.x";
        case ClipKind::ReachAndPress: return " Reach.x";
        case ClipKind::Stand: return " Stand.x";
        case ClipKind::ReachWaist: return " Reach Waist.x";
        case ClipKind::ReachLow: return " Reach Low.x";
        case ClipKind::Phone: return " Phone.x";
        case ClipKind::HandOver: return " Hand Over.x";
        case ClipKind::Receive: return " Receive.x";
        case ClipKind::Idle: return " Idle.x";
        case ClipKind::Flinch: return " Flinch.x";
        case ClipKind::Sit: return " Sit.x";
        case ClipKind::Explain: return " Explain.x";
    }
    // Reached only by a value outside the cases above; a new kind without a case would end up here
    // and share this name with any other such kind.
    return " Clip.x";
}

} // namespace

CharacterFiles::Names CharacterFiles::FileNames(const CharacterStyle& style)
{
    Names names;
    names.model = style.fileStem + " Model.x";
    names.texture = style.fileStem + " Skin.dds";
    for (const ClipEntry& clip : style.clips) {
        const char* suffix = ClipFileSuffix(clip.kind);
        // The name depends on the kind alone, so two entries of the same kind under different
        // indices point to one file.
        names.animations.push_back({clip.index, style.fileStem + suffix});
    }
    names.sounds = style.sounds;
    return names;
}

XOutputObject CharacterFiles::FrameTree(const Skeleton& skeleton)
{
    // Bone 0 is taken as the root; a bone that does not descend from it would be missing from the
    // tree.
    return FrameObject(skeleton, 0);
}

// Values go in the order the X format's Mesh template expects: vertices, then faces, then the
// child objects. Texture coordinates, like normals, are matched to positions by index, so these
// arrays must be equally long.
XOutputObject CharacterFiles::Mesh(const CharacterMesh& mesh, const Skeleton& skeleton, const std::string& texture)
{
    XOutputObject o("Mesh", "Body");
    o.Dword(static_cast<std::uint32_t>(mesh.positions.size()));
    for (const auto& position : mesh.positions) {
        const platform::Vec3 p = ToWorld(position);
        o.Float(p.x).Float(p.y).Float(p.z);
    }
    PutFaces(o, mesh);

    XOutputObject normals("MeshNormals");
    normals.Dword(static_cast<std::uint32_t>(mesh.normals.size()));
    for (const auto& n : mesh.normals)
        normals.Float(n.x).Float(n.y).Float(n.z);
    PutFaces(normals, mesh);
    o.AddChild(std::move(normals));

    XOutputObject uvs("MeshTextureCoords");
    uvs.Dword(static_cast<std::uint32_t>(mesh.uvs.size()));
    for (const auto& uv : mesh.uvs)
        uvs.Float(uv.x).Float(uv.y);
    o.AddChild(std::move(uvs));

    XOutputObject materials("MeshMaterialList");
    // One material, then one material index per triangle, each 0.
    materials.Dword(1).Dword(static_cast<std::uint32_t>(mesh.triangles.size()));
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i)
        materials.Dword(0);
    XOutputObject material("Material", "Skin");
    // Eleven floats: opaque white as the face colour, which leaves the texture's colours
    // unchanged, then zero for the power, specular and emissive values.
    material.Float(1).Float(1).Float(1).Float(1).Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(0);
    material.AddChild(XOutputObject("TextureFilename")).String(texture);
    materials.AddChild(std::move(material));
    o.AddChild(std::move(materials));

    // Which vertices each bone pulls, and the most bones any one triangle answers to.
    std::vector<std::vector<std::pair<std::uint32_t, float>>> perBone(static_cast<std::size_t>(skeleton.Count()));
    // Inverts the per-vertex influences into per-bone lists, as the format stores weights by bone.
    // Unused slots hold -1 and must be skipped before they serve as an index.
    for (std::size_t v = 0; v < mesh.skin.size(); ++v)
        for (int i = 0; i < kMaxInfluences; ++i)
            if (mesh.skin[v].bone[static_cast<std::size_t>(i)] >= 0)
                perBone[static_cast<std::size_t>(mesh.skin[v].bone[static_cast<std::size_t>(i)])].push_back(
                    {static_cast<std::uint32_t>(v), mesh.skin[v].weight[static_cast<std::size_t>(i)]});
    // Counts distinct bones over a triangle's three corners: corners pulled by {1, 2}, {2, 3} and
    // {3} answer to 3 bones, not 5. The ceiling is 12, three corners of four influences.
    std::size_t perFace = 0;
    for (const auto& t : mesh.triangles) {
        std::set<int> bones;
        for (std::uint32_t v : t)
            for (int b : mesh.skin[v].bone)
                if (b >= 0) bones.insert(b);
        perFace = std::max(perFace, bones.size());
    }
    // Counts only bones that pull some vertex, which keeps the header equal to the number of
    // SkinWeights blocks written below, where empty lists are skipped too.
    std::uint32_t boneCount = 0;
    for (const auto& list : perBone)
        boneCount += list.empty() ? 0 : 1;
    XOutputObject header("XSkinMeshHeader");
    header.Dword(kMaxInfluences).Dword(static_cast<std::uint32_t>(perFace)).Dword(boneCount);
    o.AddChild(std::move(header));
    for (int b = 0; b < skeleton.Count(); ++b) {
        const auto& list = perBone[static_cast<std::size_t>(b)];
        if (list.empty()) continue;
        XOutputObject weights("SkinWeights");
        weights.String(skeleton[b].name).Dword(static_cast<std::uint32_t>(list.size()));
        // All indices come first and all weights after them, in the same list order, so the nth
        // weight belongs to the nth index.
        for (const auto& [v, w] : list)
            weights.Dword(v);
        for (const auto& [v, w] : list)
            weights.Float(w);
        // The offset matrix takes a vertex from model space to the bone's own space. With no
        // rotation in the rest pose, the inverse is just the negated joint position: a joint 100
        // cm up gives -37 in y.
        const platform::Vec3 j = ToWorld(skeleton[b].joint);
        PutMatrix(weights, platform::MatrixTranslation(-j.x, -j.y, -j.z));
        o.AddChild(std::move(weights));
    }
    return o;
}

// Reorders the clip from [key][bone] to one track per bone. Each key needs a matrix for every
// bone, and locals needs as many keys as times, as neither is checked here.
XOutputObject CharacterFiles::AnimationSet(const ClipKeys& clip, const Skeleton& skeleton)
{
    XOutputObject set("AnimationSet", clip.name);
    for (int b = 0; b < skeleton.Count(); ++b) {
        XOutputObject animation("Animation", clip.name + "_" + skeleton[b].name);
        animation.AddReference(skeleton[b].name);
        XOutputObject key("AnimationKey");
        // Type 4 is the X format's matrix key, hence the 16 floats announced before each matrix
        // below.
        key.Dword(4).Dword(static_cast<std::uint32_t>(clip.times.size()));
        for (std::size_t k = 0; k < clip.times.size(); ++k) {
            key.Dword(clip.times[k]).Dword(16);
            // A key's matrix replaces the frame's own transform during playback, so it needs the
            // same scaling as the frame tree.
            PutMatrix(key, ToWorld(clip.locals[k][static_cast<std::size_t>(b)]));
        }
        animation.AddChild(std::move(key));
        set.AddChild(std::move(animation));
    }
    return set;
}

XOutputObject CharacterFiles::Profile(const Names& names)
{
    XOutputObject profile("D3DX_PROFILE", "Profile");
    profile.String(names.model);
    XOutputObject anims("D3DX_PROFILEANIMS", "Animations");
    anims.Dword(static_cast<std::uint32_t>(names.animations.size()));
    for (const auto& [index, file] : names.animations)
        anims.AddChild(XOutputObject("D3DX_PROFILEANIM")).Dword(index).String(file);
    profile.AddChild(std::move(anims));
    XOutputObject sounds("D3DX_PROFILESOUNDS", "Sounds");
    sounds.Dword(static_cast<std::uint32_t>(names.sounds.size()));
    // The pair holds the number first, but the template wants the file first.
    for (const auto& [number, file] : names.sounds)
        sounds.AddChild(XOutputObject("D3DX_PROFILESOUND")).String(file).Dword(number);
    profile.AddChild(std::move(sounds));
    return profile;
}

bool CharacterFiles::WriteModel(const std::string& path, const Skeleton& skeleton, const CharacterMesh& mesh,
                                const std::string& texture, std::string* error)
{
    platform::XWriter writer;
    XOutputObject root = FrameTree(skeleton);
    // The mesh becomes a child of the root frame, leaving the file with one top-level object.
    root.AddChild(Mesh(mesh, skeleton, texture));
    writer.AddObject(std::move(root));
    // Binary: a character's first room would otherwise spend most of its change reading the
    // text of tens of thousands of numbers.
    return writer.WriteFile(path, error, platform::XWriter::Form::Binary);
}

bool CharacterFiles::WriteAnimation(const std::string& path, const Skeleton& skeleton, const ClipKeys& clip,
                                    std::string* error)
{
    platform::XWriter writer;
    // Key times are milliseconds; readers that honour the tick rate then agree with the game.
    writer.AddObject(XOutputObject("AnimTicksPerSecond").Dword(1000));
    // The tracks name their frames by reference, and references resolve within the file.
    writer.AddObject(FrameTree(skeleton));
    writer.AddObject(AnimationSet(clip, skeleton));
    return writer.WriteFile(path, error, platform::XWriter::Form::Binary);
}

bool CharacterFiles::WriteProfile(const std::string& path, const Names& names, std::string* error)
{
    platform::XWriter writer;
    // A failure to register the templates ends here, before any attempt to write the file.
    if (!writer.RegisterTemplates(kProfileTemplates, error)) return false;
    for (const char* name :
         {"D3DX_PROFILE", "D3DX_PROFILEANIMS", "D3DX_PROFILEANIM", "D3DX_PROFILESOUNDS", "D3DX_PROFILESOUND"})
        writer.DeclareTemplate(name);
    writer.AddObject(Profile(names));
    return writer.WriteFile(path, error);
}
