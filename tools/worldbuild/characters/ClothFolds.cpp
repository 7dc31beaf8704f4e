#include "characters/ClothFolds.h"

#include <algorithm>
#include <cmath>

#include "characters/Wardrobe.h"

using platform::Vec3;

namespace {

float FoldStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Creases across u: a soft dark trough every `spacing`, the cloth between them bulging a little
// lighter, so on average the cloth keeps its brightness.
float Creases(float u, float spacing, float amount)
{
    const float wave = 0.5f + 0.5f * std::cos(2.0f * platform::kPi * u / spacing);
    return 1.0f + amount * (0.10f * (1.0f - wave) - 0.32f * wave * wave);
}

// Cloth never creases in straight lines, but nor does it ripple like wood grain.
float Wobble(const Vec3& p, float spacing)
{
    return (ValueNoise(p * 0.12f) - 0.5f) * 0.5f * spacing;
}

// A band of creases around a limb at a joint, as shares of the character's height: full within
// `inner` of the joint's height, gone by `reach`, troughs every `spacing`.
struct JointBand {
    float inner, reach, spacing;
};

float CreasesAtJoint(const Vec3& p, const Vec3& joint, float skew, float height, JointBand band, float amount)
{
    const float at = 1.0f - FoldStep(band.inner * height, band.reach * height, std::fabs(p.y - joint.y));
    const float spacing = band.spacing * height;
    return Creases(p.y - joint.y + skew + Wobble(p, spacing), spacing, at * amount);
}

float SideOf(const std::string& bone)
{
    return bone.back() == 'L' ? 1.0f : -1.0f;
}

} // namespace

ClothFolds::ClothFolds(const CharacterStyle& style, const Skeleton& skeleton)
    : style_(style),
      skeleton_(skeleton)
{}

Vec3 ClothFolds::Joint(const std::string& name) const
{
    return skeleton_[skeleton_.Find(name)].joint;
}

float ClothFolds::Sleeve(const std::string& bone, const Vec3& p, const Vec3& n) const
{
    const float h = style_.height, side = SideOf(bone);
    const std::string sfx(1, bone.back());
    float shade = 1.0f;
    // The crook of the elbow, deepest on its inner front.
    const Vec3 elbow = Joint("LowerArm" + sfx);
    const float front = 0.45f + 0.55f * FoldStep(0.0f, -0.7f, n.z);
    shade *= CreasesAtJoint(p, elbow, 0.3f * (p.z - elbow.z), h, {0.015f, 0.06f, 0.02f}, front);
    // Under the arm the sleeve pulls in folds running down from the armpit.
    const Vec3 shoulder = Joint("UpperArm" + sfx);
    const float below = shoulder.y - p.y;
    const float armpit = FoldStep(0.0f, 0.02f * h, below) * (1.0f - FoldStep(0.05f * h, 0.10f * h, below)) *
                         FoldStep(0.0f, 0.6f, -side * n.x);
    const float pitSpacing = 0.025f * h;
    shade *= Creases(p.y + 0.8f * p.z + Wobble(p, pitSpacing), pitSpacing, 0.8f * armpit);
    // A long sleeve gathers over the wrist.
    if (style_.outfit != Outfit::PrisonOveralls) {
        const float aboveWrist = p.y - Joint("Hand" + sfx).y;
        const float cuff =
            FoldStep(-0.005f * h, 0.01f * h, aboveWrist) * (1.0f - FoldStep(0.02f * h, 0.06f * h, aboveWrist));
        const float cuffSpacing = 0.016f * h;
        shade *= Creases(aboveWrist + 0.4f * p.z + Wobble(p, cuffSpacing), cuffSpacing, 0.8f * cuff);
    }
    return shade;
}

float ClothFolds::Trousers(const std::string& bone, const Vec3& p, const Vec3& n) const
{
    const float h = style_.height, side = SideOf(bone);
    const std::string sfx(1, bone.back());
    float shade = 1.0f;
    // Behind the knee most, a little over it.
    const Vec3 knee = Joint("LowerLeg" + sfx);
    const float back = 0.35f + 0.65f * FoldStep(0.0f, 0.7f, n.z);
    shade *= CreasesAtJoint(p, knee, 0.3f * side * (p.x - knee.x), h, {0.012f, 0.05f, 0.02f}, back);
    // Trouser legs pile up over the shoes.
    const float hem = FoldStep(0.05f * h, 0.065f * h, p.y) * (1.0f - FoldStep(0.09f * h, 0.15f * h, p.y));
    const float hemSpacing = 0.022f * h;
    shade *= Creases(p.y + 0.35f * side * p.x + Wobble(p, hemSpacing), hemSpacing, 0.9f * hem);
    // Pulls from the crotch out over the front of the thighs.
    const Vec3 hip = Joint("UpperLeg" + sfx);
    const float thigh = FoldStep(0.40f * h, 0.45f * h, p.y) * (1.0f - FoldStep(hip.y - 0.03f * h, hip.y, p.y)) *
                        FoldStep(0.0f, -0.6f, n.z);
    const float thighSpacing = 0.028f * h;
    shade *= Creases(p.y - 0.9f * side * (p.x - hip.x) + Wobble(p, thighSpacing), thighSpacing, 0.7f * thigh);
    return shade;
}

float ClothFolds::Body(const Vec3& p, const Vec3& n) const
{
    const float h = style_.height;
    // Round the body: across the front and back it runs with x, along the sides with z.
    const float around = p.x * std::fabs(n.z) + p.z * std::fabs(n.x);
    float shade = 1.0f;
    // Gathered at the waist of the overalls.
    if (style_.outfit == Outfit::PrisonOveralls) {
        const float waist = 1.0f - FoldStep(0.01f * h, 0.05f * h, std::fabs(p.y - 0.575f * h));
        const float spacing = 0.035f * h;
        shade *= Creases(around + Wobble(p, spacing), spacing, 0.8f * waist);
    }
    // A long skirt hangs in long folds, as does a coat's.
    if (style_.outfit == Outfit::Cardigan) {
        const float skirt = FoldStep(Skirt::kCardiganHem * h, 0.38f * h, p.y);
        const float spacing = 0.045f * h;
        shade *= Creases(around + 0.3f * Wobble(p, spacing), spacing, 1.1f * skirt);
    }
    if (style_.outfit == Outfit::LabCoat) {
        const float skirt = FoldStep(0.53f * h, 0.42f * h, p.y);
        const float spacing = 0.04f * h;
        shade *= Creases(around + 0.3f * Wobble(p, spacing), spacing, 0.7f * skirt);
    }
    return shade;
}
