/*
 * Generates the character's animation clips from formulas instead of recorded motion. Make picks a
 * clip and hands Sample a pose function, which is evaluated at evenly spread times on a fresh Pose
 * each time. The walk derives its foot targets and hip height from the walking speed; the other
 * clips move the upper body and hips, then put the feet back with PlantFeet. Legs are solved after
 * the hips have moved, since that motion would otherwise carry the feet along.
 */
#include "characters/CharacterClips.h"

#include <algorithm>
#include <cmath>

#include "characters/Pose.h"

using platform::Matrix;
using platform::Vec3;

namespace {

constexpr float kTau = 2.0f * platform::kPi;

float Degrees(float d)
{
    return d * platform::kPi / 180.0f;
}

// The clamp holds the result at 0 before the range and 1 after it, which lets Reach multiply
// several steps without testing the time.
float SmoothStep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A wave with a whole number of cycles per loop, so the loop closes seamlessly.
float Wave(float t, int cycles, float offset = 0)
{
    return std::sin(kTau * (t * static_cast<float>(cycles) + offset));
}

} // namespace

CharacterClips::CharacterClips(const CharacterStyle& style, const Skeleton& skeleton)
    : style_(style),
      skeleton_(skeleton)
{
    hips_ = skeleton.Find("Hips");
    spine_ = skeleton.Find("Spine");
    chest_ = skeleton.Find("Chest");
    neck_ = skeleton.Find("Neck");
    head_ = skeleton.Find("Head");
    const char* sides[2] = {"L", "R"};
    for (int s = 0; s < 2; ++s) {
        const std::string x = sides[s];
        shoulder_[s] = skeleton.Find("Shoulder" + x);
        upperArm_[s] = skeleton.Find("UpperArm" + x);
        lowerArm_[s] = skeleton.Find("LowerArm" + x);
        hand_[s] = skeleton.Find("Hand" + x);
        upperLeg_[s] = skeleton.Find("UpperLeg" + x);
        foot_[s] = skeleton.Find("Foot" + x);
    }
}

// Makes keyCount + 1 keys, the first at 0 and the last exactly at the duration. Each time is
// computed from k rather than added up, so rounding doesn't build up: 4000 ms in 120 steps gives
// 0, 33, 67, 100. keyCount must not be zero.
ClipKeys CharacterClips::Sample(const char* name, std::uint32_t duration, std::uint32_t keyCount, auto&& pose) const
{
    ClipKeys clip;
    clip.name = name;
    for (std::uint32_t k = 0; k <= keyCount; ++k) {
        const std::uint32_t ms = static_cast<std::uint32_t>(std::lround(static_cast<double>(k) * duration / keyCount));
        Pose p(skeleton_);
        pose(p, static_cast<float>(ms));
        clip.times.push_back(ms);
        clip.locals.push_back(p.Locals());
    }
    return clip;
}

ClipKeys CharacterClips::Make(ClipKind kind) const
{
    // Walk, Talk and Stand receive the fraction of the loop, so their last key at 1 repeats the
    // pose at 0. Reach receives milliseconds because its stages have fixed times.
    switch (kind) {
        case ClipKind::Walk:
            // Keys close enough that a standing foot, blended between them, barely moves.
            return Sample("Walk", kWalkCycle, kWalkCycle / 10, [&](Pose& p, float ms) { Walk(p, ms / kWalkCycle); });
        case ClipKind::Talk: return Sample("Talk", 4000, 120, [&](Pose& p, float ms) { Talk(p, ms / 4000.0f); });
        case ClipKind::Stand: return Sample("Stand", 4800, 144, [&](Pose& p, float ms) { Stand(p, ms / 4800.0f); });
        case ClipKind::ReachAndPress:
            return Sample("ReachAndPress", 3960, 120, [&](Pose& p, float ms) { Reach(p, ms); });
    }
    return {};
}

// Gives the ankle position for one leg at a moment of the cycle. While planted, the foot slides
// from -reach to +reach: with a stride of 100 and a stance of 0.6, reach is 30 and the slide
// covers 60, just what the body travels in that time.
Vec3 CharacterClips::WalkFootTarget(int upperLeg, float phase, float* pitch, bool* planted) const
{
    const int side = upperLeg == upperLeg_[0] ? 0 : 1;
    const float stride = kWalkSpeed * static_cast<float>(kWalkCycle);
    const float reach = kStanceFraction * stride * 0.5f;
    float footPhase = phase + (side == 0 ? 0.0f : 0.5f);
    // Keeps only the fraction, so the right foot at phase 0.7 wraps from 1.2 to 0.2.
    footPhase -= std::floor(footPhase);
    const Vec3 bind = skeleton_[foot_[side]].joint;
    *planted = footPhase < kStanceFraction;
    if (*planted) {
        *pitch = 0;
        // The body moves towards -z at the walking speed, so a planted foot slides back at it.
        return bind + Vec3{0, 0, -reach + stride * footPhase};
    }
    // The swing, from 0 to 1. The cosine ease carries the foot from +reach back to -reach, slow at
    // both ends, while the sine lifts it to 0.032 of the height halfway. Height and pitch are zero
    // at both ends, so the swing joins the planted part without a jump.
    const float s = (footPhase - kStanceFraction) / (1.0f - kStanceFraction);
    const float e = 0.5f - 0.5f * std::cos(platform::kPi * s);
    *pitch = -Degrees(10.0f) * std::sin(kTau * s);
    return bind + Vec3{0, 0.032f * style_.height * std::sin(platform::kPi * s), reach - 2.0f * reach * e};
}

// How far the hips sink at a moment of the walk: just enough for each leg to reach its foot
// nearly straight, so the hips ride highest over the standing foot and lowest when both feet
// are down, as a walker's do.
float CharacterClips::WalkHipDrop(float phase) const
{
    const int lower = skeleton_.Find("LowerLegL");
    const float legLength = platform::Length(skeleton_.Offset(lower)) + platform::Length(skeleton_.Offset(foot_[0]));
    // Less than the full leg length would leave the knee bent; the stretch factor decides how
    // straight the leg may get.
    const float reachable = kWalkLegStretch * legLength;
    // The hips' turn moves the hip joints a little along the walk.
    const float turnSlack = 1.0f;
    float drop = 0.3f;
    for (int s = 0; s < 2; ++s) {
        float pitch = 0;
        bool planted = false;
        const Vec3 hip = skeleton_[upperLeg_[s]].joint;
        const Vec3 ankle = WalkFootTarget(upperLeg_[s], phase, &pitch, &planted);
        const float across = hip.x - ankle.x, along = std::fabs(hip.z - ankle.z) + turnSlack;
        // The height left for a leg of this reach once its sideways and forward distances are
        // spent. A reach of 80 with 30 along leaves about 74.2, so a hip 78 above its ankle must
        // drop 3.8. The clamp avoids the root of a negative number when the foot is out of reach.
        const float vertical = std::sqrt(std::max(0.0f, reachable * reachable - across * across - along * along));
        // The larger demand wins, so the leg that is stretched further still reaches its foot.
        drop = std::max(drop, hip.y - ankle.y - vertical);
    }
    return drop;
}

void CharacterClips::Walk(Pose& p, float phase) const
{
    const float h = style_.height;
    const float swing = std::cos(kTau * phase); // 1 when the left foot lands in front
    // The sideways shift leans towards the left foot in the half cycle after it lands, and towards
    // the right in the other half.
    p.Translate(hips_, {0.006f * h * std::sin(kTau * phase), -WalkHipDrop(phase), 0});
    const float hipYaw = Degrees(4.0f) * swing;
    p.Rotate(hips_, platform::MatrixRotationY(hipYaw));
    p.Rotate(hips_, RotationZ(Degrees(1.5f) * std::sin(kTau * phase)));
    // The turns add up along the chain: 1 at the hips, 0.5 after the spine, -0.4 after the chest
    // and 0 after the head. The chest thus turns against the hips while the face keeps pointing
    // about straight ahead.
    p.Rotate(spine_, platform::MatrixRotationY(-0.5f * hipYaw));
    // Rotating an upright bone about +x tips it backwards, so a forward lean is negative.
    p.Rotate(chest_, RotationX(Degrees(-4.0f)) * platform::MatrixRotationY(-0.9f * hipYaw));
    p.Rotate(head_, RotationX(Degrees(2.0f)) * platform::MatrixRotationY(0.4f * hipYaw));
    for (int s = 0; s < 2; ++s) {
        const float armSwing = (s == 0 ? -1.0f : 1.0f) * swing; // each arm against its leg
        p.Rotate(upperArm_[s], RotationX(Degrees(12.0f) * armSwing + Degrees(2.0f)));
        // The elbow always keeps 10 degrees of bend and gains up to 10 more only on the forward
        // swing.
        p.Rotate(lowerArm_[s], RotationX(Degrees(10.0f) + Degrees(10.0f) * std::max(0.0f, armSwing)));
        float pitch = 0;
        bool planted = false;
        const Vec3 target = WalkFootTarget(upperLeg_[s], phase, &pitch, &planted);
        p.SolveLeg(upperLeg_[s], target, RotationX(pitch));
    }
}

// Solves both legs back to their rest ankles with level feet. It has to follow every hip movement
// of the pose.
void CharacterClips::PlantFeet(Pose& p) const
{
    for (int s = 0; s < 2; ++s)
        p.SolveLeg(upperLeg_[s], skeleton_[foot_[s]].joint, Matrix::Identity());
}

void CharacterClips::Talk(Pose& p, float t) const
{
    const float h = style_.height;
    // The vertical offset stays between -0.3 and -0.9, so the hips never rise above their rest
    // height, where straight legs might fall short of the ground.
    p.Translate(hips_, {0.004f * h * Wave(t, 1), -0.6f - 0.3f * Wave(t, 2, 0.25f), 0});
    p.Rotate(hips_, platform::MatrixRotationY(Degrees(2.0f) * Wave(t, 1, 0.1f)));
    p.Rotate(spine_, platform::MatrixRotationY(Degrees(-3.0f) * Wave(t, 1, 0.1f)));
    p.Rotate(chest_, RotationX(Degrees(1.5f) * Wave(t, 2)));
    p.Rotate(neck_, RotationX(Degrees(2.0f) * Wave(t, 3, 0.2f)));
    p.Rotate(head_, RotationZ(Degrees(4.0f) * Wave(t, 2, 0.6f)) *
                        RotationX(Degrees(5.0f) * Wave(t, 5) + Degrees(3.0f) * Wave(t, 3)) *
                        platform::MatrixRotationY(Degrees(9.0f) * Wave(t, 1, 0.3f)));
    // The right hand gestures, the left follows more quietly.
    const float beat = 0.5f - 0.5f * std::cos(kTau * 2.0f * t);
    const float flick = Wave(t, 4, 0.1f);
    p.Rotate(upperArm_[1], RotationZ(Degrees(-4.0f)) * RotationX(Degrees(16.0f + 12.0f * beat)));
    // The forearm swings between 46 and 78 degrees, four times per loop, while the upper arm rises
    // and falls twice.
    p.Rotate(lowerArm_[1], RotationZ(Degrees(8.0f)) * RotationX(Degrees(62.0f + 16.0f * flick)));
    p.Rotate(hand_[1], RotationZ(Degrees(-10.0f)) * RotationX(Degrees(10.0f * Wave(t, 4, 0.35f))));
    p.Rotate(upperArm_[0], RotationZ(Degrees(3.0f)) * RotationX(Degrees(8.0f + 7.0f * Wave(t, 1, 0.6f))));
    p.Rotate(lowerArm_[0], RotationX(Degrees(28.0f + 16.0f * Wave(t, 2, 0.75f))));
    PlantFeet(p);
}

void CharacterClips::Stand(Pose& p, float t) const
{
    const float h = style_.height;
    const float breath = Wave(t, 2);
    p.Translate(hips_, {0.005f * h * Wave(t, 1), -0.5f - 0.25f * Wave(t, 2, 0.25f), 0});
    p.Rotate(hips_, RotationZ(Degrees(-1.0f) * Wave(t, 1)));
    p.Rotate(spine_, RotationZ(Degrees(1.2f) * Wave(t, 1)));
    p.Rotate(chest_, RotationX(Degrees(-1.5f) * breath));
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        // Adding 1 keeps the lift between 0 and 3 degrees, so the shoulders never sink below rest.
        // The upper arm turns back by the same angle so that it doesn't swing out with the
        // shoulder.
        p.Rotate(shoulder_[s], RotationZ(side * Degrees(1.5f) * (breath + 1.0f)));
        p.Rotate(upperArm_[s], RotationZ(-side * Degrees(1.5f) * (breath + 1.0f)) *
                                   RotationX(Degrees(2.0f * Wave(t, 1, 0.5f * static_cast<float>(s)))));
        p.Rotate(lowerArm_[s], RotationX(Degrees(8.0f + 2.0f * Wave(t, 2, 0.3f))));
    }
    p.Rotate(head_, platform::MatrixRotationY(Degrees(7.0f) * Wave(t, 1, 0.15f)) *
                        RotationX(Degrees(2.0f) * Wave(t, 2, 0.4f)));
    PlantFeet(p);
}

void CharacterClips::Reach(Pose& p, float ms) const
{
    // Raise the right arm, push the hand forward, hold, draw it back, lower it, rest.
    const float raise = SmoothStep(ms / 900.0f) * (1.0f - SmoothStep((ms - 2100.0f) / 900.0f));
    // Each envelope is a rising step times one minus a falling step. The arm is up from 900 to
    // 2100 ms and down by 3000; the push is full from 1350 to 1550 and gone by 1950, before the
    // arm starts to sink. Both are 0 at the start and the end of the clip.
    const float push = SmoothStep((ms - 1000.0f) / 350.0f) * (1.0f - SmoothStep((ms - 1550.0f) / 400.0f));
    p.Rotate(chest_, RotationX(Degrees(-4.0f) * raise - Degrees(2.0f) * push));
    p.Rotate(head_, RotationX(Degrees(-5.0f) * raise));
    p.Rotate(shoulder_[1], platform::MatrixRotationY(Degrees(-6.0f) * push));
    p.Rotate(upperArm_[1], platform::MatrixRotationY(Degrees(-10.0f) * raise) * RotationX(Degrees(66.0f) * raise));
    // The push straightens the elbow, from 28 degrees down to 4.2 at its fullest, which moves the
    // hand forward.
    p.Rotate(lowerArm_[1], RotationX(Degrees(28.0f) * raise * (1.0f - 0.85f * push)));
    p.Rotate(hand_[1], RotationX(Degrees(35.0f) * raise));
    p.Rotate(lowerArm_[0], RotationX(Degrees(6.0f) * raise));
    p.Translate(hips_, {0, -0.4f * raise, 0});
    PlantFeet(p);
}
