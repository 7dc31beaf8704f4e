#pragma once

#include <string>
#include <vector>

#include "characters/CharacterClips.h"
#include "characters/CharacterMesh.h"
#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "platform/xfile/XOutputObject.h"

// The declarations every profile file carries, since the game's reader knows only the
// standard templates.
extern const char* const kProfileTemplates;

// The X objects of a character's files: the frame tree, the skinned mesh, an animation set,
// and the profile that names them.
class CharacterFiles {
public:
    struct Names {
        std::string model;
        std::string texture;
        std::string farTexture;                                        // the far skin's
        std::vector<std::pair<std::uint32_t, std::string>> animations; // index, file
        std::vector<std::pair<std::uint32_t, std::string>> sounds;     // number, file
    };
    static Names FileNames(const CharacterStyle& style);

    static platform::XOutputObject FrameTree(const Skeleton& skeleton);
    static platform::XOutputObject Mesh(const CharacterMesh& mesh, const Skeleton& skeleton, const std::string& texture,
                                        const std::string& name = "Body");
    // A skin of the model and the texture painted for it.
    struct Skin {
        const CharacterMesh* mesh;
        std::string texture;
    };
    static platform::XOutputObject AnimationSet(const ClipKeys& clip, const Skeleton& skeleton);
    static platform::XOutputObject Profile(const Names& names);

    // Each returns false, with the reason in error, when the file cannot be written.
    // The skin drawn up close first, then the far one (under the name the game knows it by).
    static bool WriteModel(const std::string& path, const Skeleton& skeleton, const std::vector<Skin>& skins,
                           std::string* error);
    static bool WriteAnimation(const std::string& path, const Skeleton& skeleton, const ClipKeys& clip,
                               std::string* error);
    static bool WriteProfile(const std::string& path, const Names& names, std::string* error);
};
