#pragma once

#include <string>
#include <vector>

#include "characters/CharacterBuilder.h"
#include "characters/TextureBaker.h"

// A POV-Ray scene that shows characters in poses next to each other, lit flat as the game
// draws them, for looking at the result without the game.
class PreviewScene {
public:
    // Adds the character posed by clip at time ms (no clip: the bind pose), standing at x.
    void Add(const CharacterBuilder& character, const ClipKeys* clip, std::uint32_t ms, float x);
    void Add(const CharacterBuilder& character, const ClipKeys* clip, std::uint32_t ms, const platform::Matrix& world);
    // Looks through the game's camera instead (vertical field of view pi/4, aspect 1 stretched
    // over the picture), with nothing behind the characters, to lay them over a background.
    void SetGameCamera(const platform::Vec3& eye, const platform::Vec3& at);
    bool Write(const std::string& directory, const std::string& name, std::string* error) const;

private:
    std::string meshes_;
    float centre_ = 0;
    std::string camera_;
    std::vector<std::pair<std::string, ArgbImage>> textures_;
};
