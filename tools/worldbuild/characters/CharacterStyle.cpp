#include "characters/CharacterStyle.h"

#include "core/CharacterAnimations.h"

float SleeveFullness(Outfit outfit)
{
    return outfit == Outfit::PrisonOveralls ? 1.0f : 1.12f;
}

// Stockings under a skirt are no looser than the legs.
float TrouserFullness(Outfit outfit)
{
    return outfit == Outfit::PrisonOveralls ? 1.05f : 1.0f;
}

CharacterStyle VexStyle()
{
    CharacterStyle s;
    s.profileFile = "VEX Character Profile.x";
    s.fileStem = "VEX";
    s.height = 178.0f;
    s.shoulderWidth = 1.05f;
    s.outfit = Outfit::PrisonOveralls;
    s.hair = HairStyle::Cropped;
    s.skinColour = 0xC9997A;
    s.hairColour = 0x3A2A1E;
    s.clothColour = 0xC9622C;
    s.legColour = 0xC9622C;
    s.trimColour = 0x3A3A3A;
    s.shoeColour = 0x2A2520;
    s.clips = {{animation::kWalk, ClipKind::Walk},
               {animation::kTalk, ClipKind::Explain},
               {animation::kReachHigh, ClipKind::ReachAndPress},
               {animation::kReachWaist, ClipKind::ReachWaist},
               {animation::kReachLow, ClipKind::ReachLow},
               {animation::kPhone, ClipKind::Phone},
               {animation::kHandOver, ClipKind::HandOver},
               {animation::kReceive, ClipKind::Receive},
               {animation::kIdle, ClipKind::Idle},
               {animation::kFlinch, ClipKind::Flinch}};
    // The panel's item combinations play sound 6.
    s.sounds = {{6, "Item.wav"}};
    return s;
}

CharacterStyle MarloStyle()
{
    CharacterStyle s;
    s.profileFile = "Marlo Character Profile.x";
    s.fileStem = "Marlo";
    s.height = 166.0f;
    // An old woman: narrow in the shoulders, broad in the hips, bent at the back, a small soft
    // face under a bun.
    s.shoulderWidth = 0.84f;
    s.hipWidth = 1.06f;
    s.girth = 1.04f;
    s.headSize = 0.97f;
    s.faceWidth = 0.93f;
    s.jawWidth = 0.9f;
    s.stoop = 0.17f;
    s.female = true;
    s.outfit = Outfit::Cardigan;
    s.hair = HairStyle::GreyBun;
    s.skinColour = 0xC9A08A;
    s.hairColour = 0xC4C0BA;
    s.clothColour = 0x7A5A60; // a faded heather cardigan
    s.trimColour = 0xA08050;  // a knitted ochre shawl
    s.skirtColour = 0x3E3236;
    s.legColour = 0x5E5048; // thick brown stockings
    s.shoeColour = 0x2A201A;
    s.clips = {{animation::kStanding, ClipKind::Stand},
               {animation::kTalking, ClipKind::Talk},
               {animation::kGiving, ClipKind::HandOver},
               {animation::kTaking, ClipKind::Receive}};
    return s;
}

CharacterStyle DrOzzStyle()
{
    CharacterStyle s;
    s.profileFile = "DR OZZ Character Profile.x";
    s.fileStem = "DR OZZ";
    s.height = 183.0f;
    s.shoulderWidth = 0.95f;
    s.hipWidth = 0.95f;
    s.girth = 0.92f;
    s.headSize = 1.04f;
    s.stoop = 0.04f;
    s.outfit = Outfit::LabCoat;
    s.hair = HairStyle::BaldFringe;
    s.skinColour = 0xD2AA8E;
    s.hairColour = 0x8C7F74;
    s.clothColour = 0xE8ECEA;
    s.legColour = 0x33394A;
    s.trimColour = 0x8FA6B8;
    s.shoeColour = 0x1E1C1C;
    s.clips = {{animation::kStanding, ClipKind::Stand},
               {animation::kTalking, ClipKind::Talk},
               {animation::kGiving, ClipKind::HandOver},
               {animation::kTaking, ClipKind::Receive}};
    return s;
}

CharacterStyle GuardStyle()
{
    CharacterStyle s;
    s.profileFile = "Guard Character Profile.x";
    s.fileStem = "GUARD";
    // A heavy man in the colony's slate uniform with brass bands, seated at the lounge's desk.
    s.height = 181.0f;
    s.shoulderWidth = 1.1f;
    s.hipWidth = 1.04f;
    s.girth = 1.1f;
    s.headSize = 1.02f;
    s.jawWidth = 1.12f;
    s.outfit = Outfit::PrisonOveralls;
    s.hair = HairStyle::Cropped;
    s.skinColour = 0xB98A6C;
    s.hairColour = 0x1E1A18;
    s.clothColour = 0x3C4652;
    s.legColour = 0x2E353E;
    s.trimColour = 0xA88A3E;
    s.shoeColour = 0x151414;
    s.clips = {{animation::kStanding, ClipKind::Sit}};
    return s;
}

std::vector<CharacterStyle> AllCharacterStyles()
{
    return {VexStyle(), MarloStyle(), DrOzzStyle(), GuardStyle()};
}
