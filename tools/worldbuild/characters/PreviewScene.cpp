/*
 * Collects posed characters as POV-Ray mesh text and writes them out as one scene with their
 * textures beside it. Each Add bakes the character's texture if its name is new, picks a key frame
 * or the bind pose, skins the mesh on the CPU and appends the result to meshes_. Write then puts a
 * camera in front of that text: the one from SetGameCamera if it was called, otherwise a default
 * view with a checkered floor. Nothing reaches the disk before Write.
 */
#include "characters/PreviewScene.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "characters/SkinnedPose.h"
#include "characters/Wardrobe.h"

namespace {

bool WritePpm(const std::string& path, const ArgbImage& image)
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (std::uint32_t p : image.pixels) {
        // The pixels are packed as ARGB; PPM takes red, green, blue and has no place for alpha.
        const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF), static_cast<char>((p >> 8) & 0xFF),
                             static_cast<char>(p & 0xFF)};
        file.write(rgb, 3);
    }
    return static_cast<bool>(file);
}

} // namespace

void PreviewScene::Add(const CharacterBuilder& character, const ClipKeys* clip, std::uint32_t ms, float x)
{
    Add(character, clip, ms, platform::MatrixTranslation(x, 0, 0));
    // Halfway between 0 and the latest x, so the view is centred when the first character stands
    // at 0 and the furthest is added last: 0 and then 120 give 60.
    centre_ = x * 0.5f;
}

void PreviewScene::SetGameCamera(const platform::Vec3& eye, const platform::Vec3& at)
{
    std::ostringstream s;
    s << "camera { perspective location <" << eye.x << "," << eye.y << "," << eye.z << "> look_at <" << at.x << ","
      << at.y << "," << at.z << "> right x up y angle 45 }\n";
    // A non-empty camera_ is also what makes Write leave out the background and floor.
    camera_ = s.str();
}

void PreviewScene::Add(const CharacterBuilder& character, const ClipKeys* clip, std::uint32_t ms,
                       const platform::Matrix& world)
{
    const std::string textureName = character.Style().fileStem + "_preview.ppm";
    // Baking is done once per file name, so the same character can be added in several poses; two
    // different styles must not share a fileStem.
    if (std::none_of(textures_.begin(), textures_.end(), [&](auto& t) { return t.first == textureName; })) {
        const Wardrobe wardrobe(character.Style(), character.Bones());
        const TextureBaker baker(character.Shape(), wardrobe, character.Bones().Count(), character.Style().height);
        textures_.push_back({textureName, baker.Bake(character.Mesh(), 512)});
    }
    std::vector<platform::Matrix> locals;
    if (clip) {
        std::size_t k = 0;
        // Stops at the last key not later than ms, without blending: keys at 0, 100 and 200 with
        // ms 150 give k = 1. A time before the first key uses key 0, one past the end the last
        // key. The clip needs at least one key.
        while (k + 1 < clip->times.size() && clip->times[k + 1] <= ms)
            ++k;
        locals = clip->locals[k];
    } else {
        for (int b = 0; b < character.Bones().Count(); ++b) {
            const platform::Vec3 t = character.Bones().Offset(b);
            locals.push_back(platform::MatrixTranslation(t.x, t.y, t.z));
        }
    }
    const auto positions =
        SkinVertices(character.Mesh(), character.Bones(), CombineFrames(character.Bones(), locals, world));
    const CharacterMesh& mesh = character.Mesh();
    std::ostringstream s;
    s << "mesh2 {\n vertex_vectors { " << positions.size();
    for (const auto& p : positions)
        s << ",<" << p.x << "," << p.y << "," << p.z << ">";
    s << " }\n uv_vectors { " << mesh.uvs.size();
    // POV-Ray image maps count v from the bottom of the picture, so v is flipped.
    for (const auto& uv : mesh.uvs)
        s << ",<" << uv.x << "," << 1.0f - uv.y << ">";
    s << " }\n face_indices { " << mesh.triangles.size();
    for (const auto& t : mesh.triangles)
        s << ",<" << t[0] << "," << t[1] << "," << t[2] << ">";
    // The same triples index both lists, so uvs must run parallel to the vertex positions.
    s << " }\n uv_indices { " << mesh.triangles.size();
    for (const auto& t : mesh.triangles)
        s << ",<" << t[0] << "," << t[1] << "," << t[2] << ">";
    s << " }\n uv_mapping texture { pigment { image_map { ppm \"" << textureName
      << "\" interpolate 2 } } finish { ambient 1 diffuse 0 } }\n}\n";
    meshes_ += s.str();
}

bool PreviewScene::Write(const std::string& directory, const std::string& name, std::string* error) const
{
    for (const auto& [file, image] : textures_)
        if (!WritePpm(directory + "/" + file, image)) {
            if (error) *error = "cannot write " + file;
            return false;
        }
    std::ofstream scene(directory + "/" + name);
    if (!camera_.empty()) {
        scene << "#version 3.7;\nglobal_settings { assumed_gamma 2.2 }\n" << camera_ << meshes_;
        return static_cast<bool>(scene);
    }
    // The #ifndef guards let Centre, Angle and Turn be declared on the renderer's command line.
    // The camera stands on the -z side, which the characters face, and Turn swings it around
    // Centre.
    scene << "#version 3.7;\n#ifndef (Centre) #declare Centre = " << centre_
          << "; #end\n#ifndef (Angle) #declare Angle = 55; #end\n#ifndef (Turn) #declare Turn = 0; "
             "#end\n\nglobal_settings { assumed_gamma 2.2 }\nbackground { rgb <0.35,0.38,0.42> }\n"
          << "camera { perspective location <0,110,-640> look_at <0,88,0> angle Angle right x*image_width/image_height "
             "rotate y*Turn translate <Centre,0,0> }\n"
          << "plane { y, 0 pigment { checker rgb 0.45 rgb 0.5 scale 20 } finish { ambient 1 diffuse 0 } }\n"
          << meshes_;
    if (!scene) {
        if (error) *error = "cannot write " + name;
        return false;
    }
    return true;
}
