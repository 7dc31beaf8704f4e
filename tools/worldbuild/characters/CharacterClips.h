#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "characters/CharacterStyle.h"
#include "characters/Skeleton.h"
#include "core/CharacterAnimations.h"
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

// Lengths of the clips that play once and end at rest (a looping clip starts over).
inline constexpr std::uint32_t kReachMs = animation::kReachMs;
inline constexpr std::uint32_t kPhoneMs = 8000;
inline constexpr std::uint32_t kHandOverMs = 2400;
inline constexpr std::uint32_t kFlinchMs = 3200;
// The seated pose, as shares of the height: how far the hips sink and move back from
// standing, and the height of the desk the forearms rest on (the lounge's: a seat 22 units
// and a desk top 37 units over the floor).
inline constexpr float kSeatDrop = 0.15f, kSeatBack = 0.17f, kDeskHeight = 0.57f;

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
    struct ReachTarget;
    static const ReachTarget kHigh, kWaist, kLow;
    void Reach(class Pose& pose, float ms, const ReachTarget& target) const;
    void Phone(class Pose& pose, float ms) const;
    void HandOver(class Pose& pose, float ms) const;
    void Receive(class Pose& pose, float ms) const;
    void Idle(class Pose& pose, float t) const;
    void Flinch(class Pose& pose, float ms) const;
    void Sit(class Pose& pose, float t) const;
    void Explain(class Pose& pose, float t) const;
    // Puts a wrist at a share e (0 to 1) of the way from its rest to target, the elbow turning
    // from its rest towards the pole as it goes; with e = 0 the arm stays as it is.
    void MoveArm(class Pose& pose, int side, float e, const platform::Vec3& target, const platform::Vec3& pole,
                 const platform::Matrix& wristBend) const;
    // Lowers the hips by drop and moves them back, the upper body leaning forward by lean.
    void Crouch(class Pose& pose, float drop, float back, float lean) const;
    void PlantFeet(class Pose& pose) const;
    float WalkHipDrop(float phase) const;

    const CharacterStyle& style_;
    const Skeleton& skeleton_;
    int hips_, spine_, chest_, neck_, head_;
    int shoulder_[2], upperArm_[2], lowerArm_[2], hand_[2], upperLeg_[2], foot_[2];
};
