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
        std::vector<std::pair<std::uint32_t, std::string>> animations; // index, file
        std::vector<std::pair<std::uint32_t, std::string>> sounds;     // number, file
    };
    static Names FileNames(const CharacterStyle& style);

    static platform::XOutputObject FrameTree(const Skeleton& skeleton);
    static platform::XOutputObject Mesh(const CharacterMesh& mesh, const Skeleton& skeleton,
                                        const std::string& texture);
    static platform::XOutputObject AnimationSet(const ClipKeys& clip, const Skeleton& skeleton);
    static platform::XOutputObject Profile(const Names& names);

    // Each returns false, with the reason in error, when the file cannot be written.
    static bool WriteModel(const std::string& path, const Skeleton& skeleton, const CharacterMesh& mesh,
                           const std::string& texture, std::string* error);
    static bool WriteAnimation(const std::string& path, const Skeleton& skeleton, const ClipKeys& clip,
                               std::string* error);
    static bool WriteProfile(const std::string& path, const Names& names, std::string* error);
};
