#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"

// A directory of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void WriteTextFile(const std::string& path, const std::string& text);
// Rewrites an X file of standard templates in the binary form.
void ConvertToBinary(const std::string& path);

// A vertical strip of two bones: "Lower" at the origin and its child "Upper" at (0, 10s, 0).
// Vertices 0-1 at y = 0 belong to Lower, 2-3 at y = 10s half to each, 4-5 at y = 20s to Upper;
// x is -s or +s. Two quads (four-index faces), the first drawn with material 0, the second
// with material 1.
struct StripModel {
    float scale = 1.0f;
    std::string texture0; // texture file names of the two materials ("" for none)
    std::string texture1;
    std::string lowerBoneName = "Lower"; // the bone name the lower weights give
    std::uint32_t extraFaceIndex = 0;    // non-zero: a third face naming this vertex index
    std::uint32_t extraWeightIndex = 0;  // non-zero: Upper also weighs this vertex index
    std::uint32_t materialCount = 2;     // the material list's count (it holds two)
    bool secondMeshUnderLaterFrame = false;

    static constexpr std::uint32_t kVertexCount = 6;
    static platform::Vec3 BindPosition(std::uint32_t vertex, float scale);
};
void WriteStripModel(const std::string& path, const StripModel& model);

// Two triangles sharing an edge whose vertices carry a different normal on each face, so the
// two shared vertices are split in two; one bone "Bone" moves all four file vertices.
void WriteSplitNormalsModel(const std::string& path);

struct KeyRecipe {
    std::uint32_t time;
    platform::Matrix matrix;
};
struct TrackRecipe {
    std::string frame;
    std::vector<KeyRecipe> keys;
    std::uint32_t keyType = 4;
    std::uint32_t matrixValues = 16; // values written per matrix key
};
// An animation file: the frames it names (as the model has them) and one set of tracks.
void WriteAnimation(const std::string& path, const std::vector<TrackRecipe>& tracks);

struct ProfileRecipe {
    std::string model;
    std::vector<std::pair<std::uint32_t, std::string>> animations;
    std::vector<std::pair<std::string, std::uint32_t>> sounds;
    bool soundsFirst = false;
    bool secondSoundList = false;   // the sounds again, in a second list after the first
    std::string secondProfileModel; // non-empty: a second profile object naming this model
};
void WriteProfile(const std::string& path, const ProfileRecipe& profile);

// A small uncompressed 32-bit TGA of one colour.
void WriteSolidTga(const std::string& path, std::uint32_t width, std::uint32_t height, std::uint32_t argb);

platform::Matrix RotationZ(float radians);
