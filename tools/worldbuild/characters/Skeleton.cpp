#include "characters/Skeleton.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

// Leans a point of the upper body forward (towards -z) about the small of the back.
Vec3 Lean(const Vec3& p, const Vec3& pivot, float angle)
{
    const Vec3 d = p - pivot;
    const float c = std::cos(angle), s = std::sin(angle);
    return pivot + Vec3{d.x, d.y * c + d.z * s, -d.y * s + d.z * c};
}

} // namespace

int Skeleton::Add(std::string name, int parent, Vec3 joint)
{
    bones_.push_back(Bone{std::move(name), parent, joint, joint});
    return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

Vec3 Skeleton::Offset(int index) const
{
    const Bone& b = (*this)[index];
    return b.parent < 0 ? b.joint : b.joint - (*this)[b.parent].joint;
}

void Skeleton::AddLimbs(const CharacterStyle& style, float side, const char* suffix)
{
    const float h = style.height;
    const float sw = style.shoulderWidth;
    const float hw = style.hipWidth;
    const std::string sfx = suffix;
    const int chest = Find("Chest");
    const int hips = Find("Hips");
    const Vec3 pivot = (*this)[Find("Spine")].joint;
    auto upper = [&](Vec3 p) {
        return Lean(p, pivot, style.stoop);
    };

    const int shoulder = Add("Shoulder" + sfx, chest, upper({side * 0.016f * h, 0.805f * h, 0.2f}));
    // The shoulder slopes down to the arm, and the arm hangs straight from it a finger's width
    // off the waist, the hand beside the thigh (or the coat). The arm is a skin of its own, so
    // it may lie that close without fusing with the body.
    const float g = style.girth;
    const float sleeve = SleeveFullness(style.outfit);
    const float trouser = TrouserFullness(style.outfit);
    const float gap = 1.2f;
    // A lab coat's cloth stands off the waist.
    const float waist = 0.078f * h * g + (style.outfit == Outfit::LabCoat ? 0.011f * h : 0.0f);
    const float elbowY = 0.617f * h, wristY = 0.468f * h;
    // The outside of the thigh (a cone from the hip to the knee) at the wrist's height.
    const float hipY = 0.524f * h, kneeY = 0.282f * h;
    const float t = (hipY - wristY) / (hipY - kneeY);
    const float thighSide =
        0.053f * h * hw + (0.003f * h * hw + (0.032f * h - 0.050f * h) * g * trouser) * t + 0.050f * h * g * trouser;
    float coatSide = 0.0f;
    if (style.outfit == Outfit::LabCoat) coatSide = (0.080f + 0.014f * (0.575f - 0.468f) / 0.24f) * h;
    if (style.outfit == Outfit::Cardigan) coatSide = Skirt::RadiusAt(0.468f) * h;
    const float elbowX = waist + 0.024f * h * g * sleeve + gap;
    const float wristX = std::max(elbowX, std::max(thighSide, coatSide) + 0.0155f * h + gap);
    const int upperArm = Add("UpperArm" + sfx, shoulder, upper({side * 0.094f * h * sw, 0.770f * h, 0.6f}));
    const int lowerArm = Add("LowerArm" + sfx, upperArm, upper({side * elbowX, elbowY, 1.2f}));
    const int hand = Add("Hand" + sfx, lowerArm, upper({side * wristX, wristY, -0.4f}));
    bones_[static_cast<std::size_t>(hand)].tip = upper({side * (wristX + 0.005f * h), 0.374f * h, -1.2f});

    const int upperLeg = Add("UpperLeg" + sfx, hips, {side * 0.053f * h * hw, 0.512f * h, 0.0f});
    const int lowerLeg = Add("LowerLeg" + sfx, upperLeg, {side * 0.056f * h * hw, 0.282f * h, -0.6f});
    const int foot = Add("Foot" + sfx, lowerLeg, {side * 0.057f * h * hw, 0.046f * h, 1.6f});
    const int toes = Add("Toes" + sfx, foot, {side * 0.059f * h * hw, 0.014f * h, -0.074f * h});
    bones_[static_cast<std::size_t>(toes)].tip = {side * 0.060f * h * hw, 0.014f * h, -0.112f * h};
    (void)lowerLeg;
}

Skeleton Skeleton::Build(const CharacterStyle& style)
{
    Skeleton s;
    const float h = style.height;
    const int root = s.Add("Root", -1, {0, 0, 0});
    const int hips = s.Add("Hips", root, {0, 0.535f * h, 0.3f});
    const int spine = s.Add("Spine", hips, {0, 0.605f * h, 0.8f});
    const Vec3 pivot = s[spine].joint;
    auto upper = [&](Vec3 p) {
        return Lean(p, pivot, style.stoop);
    };
    const int chest = s.Add("Chest", spine, upper({0, 0.700f * h, 0.6f}));
    const int neck = s.Add("Neck", chest, upper({0, 0.822f * h, 0.9f}));
    const int head = s.Add("Head", neck, upper({0, 0.868f * h, 0.2f}));
    s.bones_[static_cast<std::size_t>(head)].tip = upper({0, 1.0f * h, 0.2f});
    (void)chest;
    s.AddLimbs(style, 1.0f, "L");
    s.AddLimbs(style, -1.0f, "R");
    // A bone's flesh runs from its joint to its first child's joint.
    for (std::size_t i = 1; i < s.bones_.size(); ++i) {
        const int parent = s.bones_[i].parent;
        Bone& p = s.bones_[static_cast<std::size_t>(parent)];
        if (p.tip.x == p.joint.x && p.tip.y == p.joint.y && p.tip.z == p.joint.z) p.tip = s.bones_[i].joint;
    }
    (void)hips;
    return s;
}
