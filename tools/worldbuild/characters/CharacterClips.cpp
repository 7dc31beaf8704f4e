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
    switch (kind) {
        case ClipKind::Walk:
            // Keys close enough that a standing foot, blended between them, barely moves.
            return Sample("Walk", kWalkCycle, kWalkCycle / 10, [&](Pose& p, float ms) { Walk(p, ms / kWalkCycle); });
        case ClipKind::Talk: return Sample("Talk", 4000, 120, [&](Pose& p, float ms) { Talk(p, ms / 4000.0f); });
        case ClipKind::Stand: return Sample("Stand", 4800, 144, [&](Pose& p, float ms) { Stand(p, ms / 4800.0f); });
        case ClipKind::ReachAndPress:
            return Sample("ReachAndPress", kReachMs, kReachMs / 20, [&](Pose& p, float ms) { Reach(p, ms, kHigh); });
        case ClipKind::ReachWaist:
            return Sample("ReachWaist", kReachMs, kReachMs / 20, [&](Pose& p, float ms) { Reach(p, ms, kWaist); });
        case ClipKind::ReachLow:
            return Sample("ReachLow", kReachMs, kReachMs / 20, [&](Pose& p, float ms) { Reach(p, ms, kLow); });
        case ClipKind::Phone: return Sample("Phone", kPhoneMs, kPhoneMs / 40, [&](Pose& p, float ms) { Phone(p, ms); });
        case ClipKind::HandOver:
            return Sample("HandOver", kHandOverMs, kHandOverMs / 40, [&](Pose& p, float ms) { HandOver(p, ms); });
        case ClipKind::Receive:
            return Sample("Receive", kHandOverMs, kHandOverMs / 40, [&](Pose& p, float ms) { Receive(p, ms); });
        case ClipKind::Idle: return Sample("Idle", 9600, 240, [&](Pose& p, float ms) { Idle(p, ms / 9600.0f); });
        case ClipKind::Flinch:
            return Sample("Flinch", kFlinchMs, kFlinchMs / 40, [&](Pose& p, float ms) { Flinch(p, ms); });
        case ClipKind::Sit: return Sample("Sit", 6000, 150, [&](Pose& p, float ms) { Sit(p, ms / 6000.0f); });
        case ClipKind::Explain:
            return Sample("Explain", 4000, 120, [&](Pose& p, float ms) { Explain(p, ms / 4000.0f); });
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

// Where a reach goes, as shares of the height: the wrist's height, how far in front and how
// far out to the right it ends, how much the body bends to get there, and where the elbow points.
struct CharacterClips::ReachTarget {
    float height, forward, out;
    float drop, back, lean;
    Vec3 elbow;
};

const CharacterClips::ReachTarget CharacterClips::kHigh{0.84f, 0.25f, 0.10f, 0, 0, 0.0f, {-0.5f, -1.0f, 0.4f}};
const CharacterClips::ReachTarget CharacterClips::kWaist{0.52f, 0.24f, 0.11f, 0.02f, 0, 0.22f, {-0.8f, -0.3f, 1.0f}};
const CharacterClips::ReachTarget CharacterClips::kLow{0.21f, 0.21f, 0.15f, 0.25f, 0.06f, 0.75f, {-1.0f, 0.3f, 0.6f}};

void CharacterClips::MoveArm(Pose& p, int side, float e, const Vec3& target, const Vec3& pole,
                             const Matrix& wristBend) const
{
    if (e <= 0.0f) return;
    const Vec3 rest = skeleton_[hand_[side]].joint;
    const Vec3 bend = p.BindBend(upperArm_[side]);
    // The hand swings out on its way, clear of the hip it hangs beside.
    const float outward = (side == 0 ? 1.0f : -1.0f) * 0.045f * style_.height * std::sin(platform::kPi * e);
    p.SolveArm(upperArm_[side], rest + (target - rest) * e + Vec3{outward, 0, 0},
               platform::Normalize(bend * (1.0f - e) + pole * e), wristBend);
}

void CharacterClips::Crouch(Pose& p, float drop, float back, float lean) const
{
    // The spine takes a third of the lean, the chest the rest; the head looks up out of it.
    p.Translate(hips_, {0, -drop, back});
    p.Rotate(spine_, RotationX(-lean / 3.0f));
    p.Rotate(chest_, RotationX(-lean * 2.0f / 3.0f));
    p.Rotate(head_, RotationX(lean * 0.45f));
}

void CharacterClips::Reach(Pose& p, float ms, const ReachTarget& r) const
{
    // Out to the spot, a moment on it (the press, the grip), back to rest.
    const float touch = static_cast<float>(animation::kReachTouchMs);
    const float e = SmoothStep(ms / touch) * (1.0f - SmoothStep((ms - touch - 200.0f) / 500.0f));
    const float h = style_.height;
    Crouch(p, r.drop * h * e, r.back * h * e, r.lean * e);
    PlantFeet(p);
    const Vec3 target{-r.out * h, r.height * h, -r.forward * h};
    const float press = SmoothStep((ms - touch + 50.0f) / 100.0f) * (1.0f - SmoothStep((ms - touch - 100.0f) / 100.0f));
    MoveArm(p, 1, e, target + Vec3{0, 0, -0.015f * h * press}, r.elbow,
            RotationX(Degrees(25.0f) * e * (r.height > 0.7f ? 1.0f : -0.6f)));
    // The other arm swings a little out of the way.
    p.Rotate(upperArm_[0], RotationZ(Degrees(4.0f) * e) * RotationX(Degrees(8.0f) * e));
    p.Rotate(lowerArm_[0], RotationX(Degrees(12.0f) * e));
}

void CharacterClips::Phone(Pose& p, float ms) const
{
    // The tin to the right ear, held there while the other end talks; the loop is long
    // enough for any one call, and ends lowered.
    const float h = style_.height;
    const float up = SmoothStep(ms / 450.0f) * (1.0f - SmoothStep((ms - (kPhoneMs - 450.0f)) / 450.0f));
    const float t = ms / static_cast<float>(kPhoneMs);
    const Vec3 ear{-0.13f * h, 0.83f * h, -0.015f * h};
    MoveArm(p, 1, up, ear + Vec3{0, 0.003f * h * Wave(t, 3), 0}, {-1.0f, -0.1f, -0.3f}, RotationZ(Degrees(12.0f) * up));
    p.Rotate(head_, RotationZ(Degrees(6.0f) * up) * platform::MatrixRotationY(Degrees(6.0f) * up * Wave(t, 2)));
    p.Rotate(chest_, RotationX(Degrees(-1.5f) * Wave(t, 4)));
    p.Rotate(lowerArm_[0], RotationX(Degrees(10.0f) * up));
    p.Translate(hips_, {0.004f * h * Wave(t, 2), -0.4f * up, 0});
    PlantFeet(p);
}

void CharacterClips::HandOver(Pose& p, float ms) const
{
    // The right hand out at chest height, palm up, held while the other takes, then back.
    const float h = style_.height;
    const float e = SmoothStep(ms / 700.0f) * (1.0f - SmoothStep((ms - 1500.0f) / 700.0f));
    p.Rotate(chest_, RotationX(Degrees(-5.0f) * e));
    MoveArm(p, 1, e, {-0.11f * h, 0.60f * h, -0.27f * h}, {-0.9f, -0.6f, 0.4f}, AxisRotation({0, 1, 0}, -1.2f * e));
    p.Rotate(head_, RotationX(Degrees(-6.0f) * e));
    PlantFeet(p);
}

void CharacterClips::Receive(Pose& p, float ms) const
{
    // Both hands out together, held while the thing is put in them, then lowered with it.
    const float h = style_.height;
    const float e = SmoothStep(ms / 600.0f) * (1.0f - SmoothStep((ms - 1400.0f) / 700.0f));
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        // The elbows stay the way they point at rest: no twist of the arm in its socket.
        MoveArm(p, s, e, {side * 0.12f * h, 0.50f * h, -0.21f * h}, p.BindBend(upperArm_[s]) + Vec3{side * 0.3f, 0, 0},
                AxisRotation({0, 1, 0}, side * 1.1f * e));
    }
    p.Rotate(chest_, RotationX(Degrees(-5.0f) * e));
    p.Rotate(head_, RotationX(Degrees(-8.0f) * e));
    PlantFeet(p);
}

void CharacterClips::Idle(Pose& p, float t) const
{
    // The weight goes from one foot to the other and back; between, he looks left, then right.
    const float h = style_.height;
    const float shift = Wave(t, 1);
    const float breath = Wave(t, 4);
    p.Translate(hips_, {0.011f * h * shift, -0.6f - 0.35f * std::fabs(shift) - 0.2f * breath, 0});
    p.Rotate(hips_, RotationZ(Degrees(-2.5f) * shift) * platform::MatrixRotationY(Degrees(2.0f) * shift));
    p.Rotate(spine_, RotationZ(Degrees(2.0f) * shift));
    p.Rotate(chest_, RotationZ(Degrees(1.0f) * shift) * RotationX(Degrees(-1.2f) * breath));
    auto look = [](float x, float from, float to) {
        return SmoothStep((x - from) / 0.06f) * (1.0f - SmoothStep((x - to) / 0.06f));
    };
    const float yaw = Degrees(32.0f) * look(t, 0.14f, 0.30f) - Degrees(26.0f) * look(t, 0.58f, 0.74f);
    const float glance = Degrees(-6.0f) * look(t, 0.40f, 0.48f);
    p.Rotate(neck_, platform::MatrixRotationY(0.35f * yaw));
    p.Rotate(head_, platform::MatrixRotationY(0.65f * yaw) * RotationX(glance + Degrees(1.5f) * breath));
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        // The arm on the side the hips move to swings out with them.
        const float clear = Degrees(1.0f) + Degrees(5.0f) * std::max(0.0f, side * shift);
        p.Rotate(upperArm_[s],
                 RotationZ(side * clear) * RotationX(Degrees(2.5f * Wave(t, 2, 0.5f * static_cast<float>(s)))));
        p.Rotate(lowerArm_[s], RotationX(Degrees(9.0f + 3.0f * Wave(t, 2, 0.3f))));
    }
    PlantFeet(p);
}

void CharacterClips::Flinch(Pose& p, float ms) const
{
    // Both arms thrown up before the face, the head turned down and away, held, then let down.
    const float h = style_.height;
    const float e = SmoothStep(ms / 350.0f) * (1.0f - SmoothStep((ms - (kFlinchMs - 600.0f)) / 600.0f));
    const float shake = 0.5f * Wave(ms / static_cast<float>(kFlinchMs), 25);
    Crouch(p, 0.03f * h * e, 0.015f * h * e, Degrees(12.0f) * e);
    PlantFeet(p);
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        MoveArm(p, s, e, {side * 0.10f * h, 0.80f * h + shake, -0.16f * h}, {side * 1.0f, -0.6f, 0.2f},
                RotationX(Degrees(-20.0f) * e));
    }
    p.Rotate(head_, platform::MatrixRotationY(Degrees(-20.0f) * e) * RotationX(Degrees(6.0f) * e));
}

void CharacterClips::Sit(Pose& p, float t) const
{
    // On a chair at the desk: the hips down to the seat and back over it, the forearms on the
    // desk top, the head turning slowly over the room.
    const float h = style_.height;
    const float breath = Wave(t, 2);
    p.Translate(hips_, {0, -kSeatDrop * h, kSeatBack * h});
    p.Rotate(spine_, RotationX(Degrees(-6.0f) + Degrees(0.8f) * breath));
    p.Rotate(chest_, RotationX(Degrees(-4.0f)));
    PlantFeet(p);
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        const Vec3 onDesk{side * 0.12f * h, kDeskHeight * h + 0.004f * h * breath, -0.02f * h};
        MoveArm(p, s, 1.0f, onDesk, {side * 0.8f, -0.5f, 0.6f}, RotationX(Degrees(-15.0f)));
    }
    p.Rotate(head_, platform::MatrixRotationY(Degrees(18.0f) * Wave(t, 1, 0.1f)) * RotationX(Degrees(3.0f) * breath));
}

void CharacterClips::Explain(Pose& p, float t) const
{
    // His head and body talk as anyone's do; his hands come up together on the beats, open, as
    // if laying the thing out on a table, and sink back between them.
    Talk(p, t);
    const float h = style_.height;
    const float beat = 0.5f - 0.5f * std::cos(kTau * 2.0f * t);
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? 1.0f : -1.0f;
        const float lift = beat * (s == 0 ? 1.0f : 0.8f + 0.2f * Wave(t, 1));
        MoveArm(p, s, 0.35f + 0.65f * lift, {side * 0.13f * h, (0.52f + 0.04f * lift) * h, -0.17f * h},
                p.BindBend(upperArm_[s]) + Vec3{side * 0.3f, 0, 0}, AxisRotation({0, 1, 0}, side * 0.9f * lift));
    }
    PlantFeet(p);
}
