#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class Outfit { PrisonOveralls, WorkerJacket, LabCoat };
enum class HairStyle { Cropped, GreyBun, BaldFringe };

// Which clips a character gets, by the animation index its profile assigns.
enum class ClipKind { Walk, Talk, ReachAndPress, Stand };

struct ClipEntry {
    std::uint32_t index = 0;
    ClipKind kind = ClipKind::Stand;
};

// Everything that makes one character differ from another: proportions, clothes, colours,
// clips and the names of its files.
struct CharacterStyle {
    std::string profileFile; // the name the game asks for
    std::string fileStem;    // prefix of the model, animation and texture files

    float height = 176.0f; // sole to crown, world units
    float shoulderWidth = 1.0f;
    float hipWidth = 1.0f;
    float girth = 1.0f; // limb and torso thickness
    float headSize = 1.0f;
    float stoop = 0.0f; // forward lean of the upper body, radians
    bool female = false;

    Outfit outfit = Outfit::PrisonOveralls;
    HairStyle hair = HairStyle::Cropped;
    std::uint32_t skinColour = 0xC89A7A; // 0xRRGGBB
    std::uint32_t hairColour = 0x2A221C;
    std::uint32_t clothColour = 0xD86A26;
    std::uint32_t trimColour = 0x4A4A4A;
    std::uint32_t shoeColour = 0x2B2420;
    std::uint32_t legColour = 0xD86A26; // trousers

    std::vector<ClipEntry> clips;
    // Sounds the profile registers with the game: (sound number, file).
    std::vector<std::pair<std::uint32_t, std::string>> sounds;
};

CharacterStyle VexStyle();
CharacterStyle MarloStyle();
CharacterStyle DrOzzStyle();
std::vector<CharacterStyle> AllCharacterStyles();
