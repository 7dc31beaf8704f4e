#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "platform/Math.h"

// One animation as the game reads it: matrix keys for every frame of the skeleton, with times
// in milliseconds from the clip's start. The last key repeats the first pose where the clip
// loops.
struct ClipKeys {
    std::string name;
    std::vector<std::uint32_t> times;
    std::vector<std::vector<platform::Matrix>> locals; // [key][bone]
};

// Characters are shaped in centimetres and written in world units. A world unit is 2.7 cm, so
// a 1.75 m man stands 65 units tall and the game's 4 units per 100 ms is 1.08 m/s: an easy
// walk of a step every 0.52 s, each step about a third of the walker's height. Each foot
// stands half the cycle: with longer stances the legs, which have no heel roll, would have to
// bend to reach both feet.
inline constexpr float kUnitsPerCentimetre = 0.37f;
inline constexpr float kGameWalkSpeed = 0.04f;                            // world units per millisecond
inline constexpr float kWalkSpeed = kGameWalkSpeed / kUnitsPerCentimetre; // centimetres per millisecond
inline constexpr std::uint32_t kWalkCycle = 1040;                         // two steps
inline constexpr float kStanceFraction = 0.5f;
// How straight a leg that reaches its foot is at most (of its full length), hips sinking to keep it so.
inline constexpr float kWalkLegStretch = 0.99f;

// The procedural animations of a character.
class CharacterClips {
public:
    CharacterClips(const CharacterStyle& style, const Skeleton& skeleton);

    ClipKeys Make(ClipKind kind) const;
    // Where a foot's joint is, in model space, at a moment of the walk (phase 0 to 1), and
    // whether it stands on the floor then.
    platform::Vec3 WalkFootTarget(int upperLeg, float phase, float* pitch, bool* planted) const;

private:
    ClipKeys Sample(const char* name, std::uint32_t duration, std::uint32_t keyCount, auto&& pose) const;
    void Walk(class Pose& pose, float phase) const;
    void Talk(class Pose& pose, float t) const;
    void Stand(class Pose& pose, float t) const;
    void Reach(class Pose& pose, float ms) const;
    void PlantFeet(class Pose& pose) const;
    float WalkHipDrop(float phase) const;

    const CharacterStyle& style_;
    const Skeleton& skeleton_;
    int hips_, spine_, chest_, neck_, head_;
    int shoulder_[2], upperArm_[2], lowerArm_[2], hand_[2], upperLeg_[2], foot_[2];
};
