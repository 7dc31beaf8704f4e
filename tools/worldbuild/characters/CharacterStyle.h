#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class Outfit { PrisonOveralls, Cardigan, LabCoat };
enum class HairStyle { Cropped, GreyBun, BaldFringe };

// Which clips a character gets, by the animation index its profile assigns.
enum class ClipKind {
    Walk,
    Talk,
    ReachAndPress, // to head height
    Stand,
    ReachWaist,
    ReachLow,
    Phone,
    HandOver,
    Receive,
    Idle,
    Flinch,
    Sit,
    Explain, // talking with both hands, as Vex does
};

struct ClipEntry {
    std::uint32_t index = 0;
    ClipKind kind = ClipKind::Stand;
};

// Everything that makes one character differ from another: proportions, clothes, colours,
// clips and the names of its files. content/characters.json gives one for each character.
struct CharacterStyle {
    std::string profileFile; // the name the game asks for
    std::string fileStem;    // prefix of the model, animation and texture files

    float height = 176.0f; // sole to crown, world units
    float shoulderWidth = 1.0f;
    float hipWidth = 1.0f;
    float girth = 1.0f; // limb and torso thickness
    float headSize = 1.0f;
    float faceWidth = 1.0f; // of the skull, the ears with it
    float jawWidth = 1.0f;
    float stoop = 0.0f; // forward lean of the upper body, radians
    bool female = false;

    Outfit outfit = Outfit::PrisonOveralls;
    HairStyle hair = HairStyle::Cropped;
    std::uint32_t skinColour = 0xC89A7A; // 0xRRGGBB
    std::uint32_t hairColour = 0x2A221C;
    std::uint32_t clothColour = 0xD86A26;
    std::uint32_t trimColour = 0x4A4A4A;
    std::uint32_t shoeColour = 0x2B2420;
    std::uint32_t legColour = 0xD86A26; // trousers, or stockings under a skirt
    std::uint32_t skirtColour = 0x3F3532;

    std::vector<ClipEntry> clips;
    // Sounds the profile registers with the game: (sound number, file).
    std::vector<std::pair<std::uint32_t, std::string>> sounds;
};

// How much looser than the limb under it a sleeve or a trouser leg is.
float SleeveFullness(Outfit outfit);
float TrouserFullness(Outfit outfit);

// The long skirt under a cardigan, as shares of the height: a cone from the hips that flares
// to a hem at mid-calf, flatter front to back than side to side. The cardigan's ribbed hem
// hangs over its top.
struct Skirt {
    static constexpr float kTop = 0.53f, kHem = 0.15f;
    static constexpr float kTopRadius = 0.086f, kHemRadius = 0.13f;
    static constexpr float kDepth = 1.3f; // how much flatter it is front to back
    static constexpr float kCardiganHem = 0.45f;
    // Its half width at height y, a share of the height.
    static constexpr float RadiusAt(float y)
    {
        return kTopRadius + (kHemRadius - kTopRadius) * (kTop - y) / (kTop - kHem);
    }
};

// The grey bun on the back of the crown, as shares of the height times the head's size: how
// far up and back of the head's joint it sits, and its radii.
struct Bun {
    static constexpr float kUp = 0.112f, kBack = 0.058f;
    static constexpr float kWidth = 0.036f, kHeight = 0.033f, kDepth = 0.031f;
};
