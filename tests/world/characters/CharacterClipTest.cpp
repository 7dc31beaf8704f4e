#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/CharacterBuilder.h"
#include "characters/CharacterClips.h"
#include "characters/SkinnedPose.h"
#include "world/characters/ContentStyles.h"

namespace {

// Poses the frames for a moment of a clip the way the game does: the latest key at or before
// the moment and the next later key, blended element by element.
std::vector<platform::Matrix> LocalsAt(const ClipKeys& clip, std::uint32_t elapsed)
{
    std::size_t before = 0;
    for (std::size_t k = 0; k < clip.times.size(); ++k)
        if (clip.times[k] <= elapsed) before = k;
    if (before + 1 >= clip.times.size()) return clip.locals[before];
    const std::size_t after = before + 1;
    const float t =
        static_cast<float>(elapsed - clip.times[before]) / static_cast<float>(clip.times[after] - clip.times[before]);
    std::vector<platform::Matrix> out = clip.locals[before];
    for (std::size_t b = 0; b < out.size(); ++b)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                out[b].m[r][c] += (clip.locals[after][b].m[r][c] - clip.locals[before][b].m[r][c]) * t;
    return out;
}

platform::Vec3 JointAt(const CharacterBuilder& c, const ClipKeys& clip, std::uint32_t elapsed, int bone,
                       const platform::Matrix& world)
{
    return TranslationOf(CombineFrames(c.Bones(), LocalsAt(clip, elapsed), world)[static_cast<std::size_t>(bone)]);
}

// Each character is built on first use only; a test program runs one test at a time.
const CharacterBuilder& Vex()
{
    static const CharacterBuilder vex(ContentStyle("VEX"));
    return vex;
}

std::vector<const CharacterBuilder*> Everyone()
{
    static const CharacterBuilder marlo(ContentStyle("Marlo"));
    static const CharacterBuilder ozz(ContentStyle("DR OZZ"));
    return {&Vex(), &marlo, &ozz};
}

TEST(CharacterWalk, PlantedFootStaysPutWhileTheBodyWalksAtTheGameSpeed)
{
    const CharacterBuilder& vex = Vex();
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
    ASSERT_EQ(walk.times.back(), kWalkCycle);
    const auto stance = static_cast<std::uint32_t>(kStanceFraction * kWalkCycle);
    struct Case {
        const char* foot;
        std::uint32_t from, to;
    };
    for (const Case& c : {Case{"FootL", 0, stance}, Case{"FootR", kWalkCycle / 2, kWalkCycle}, Case{"ToesL", 0, stance},
                          Case{"ToesR", kWalkCycle / 2, kWalkCycle}}) {
        const int bone = vex.Bones().Find(c.foot);
        // At rotation 0 the character walks towards -z.
        auto world = [](std::uint32_t ms) {
            return platform::MatrixTranslation(0, 0, -kWalkSpeed * static_cast<float>(ms));
        };
        const platform::Vec3 start = JointAt(vex, walk, c.from, bone, world(c.from));
        float drift = 0;
        for (std::uint32_t ms = c.from; ms <= c.to; ms += 4)
            drift = std::max(drift, platform::Length(JointAt(vex, walk, ms, bone, world(ms)) - start));
        EXPECT_LT(drift, 1.0f) << c.foot;
        EXPECT_NEAR(start.y, vex.Bones()[bone].joint.y, 0.5f) << c.foot << " is on the floor";
    }
}

TEST(CharacterWalk, SwingingFootLiftsAndTheStrideMatchesTheSpeed)
{
    const CharacterBuilder& vex = Vex();
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
    const int foot = vex.Bones().Find("FootL");
    float highest = -1e9f, front = 1e9f, back = -1e9f;
    for (std::uint32_t ms = 0; ms <= kWalkCycle; ms += 10) {
        const platform::Vec3 p = JointAt(vex, walk, ms, foot, platform::Matrix::Identity());
        highest = std::max(highest, p.y);
        front = std::min(front, p.z);
        back = std::max(back, p.z);
    }
    EXPECT_GT(highest - vex.Bones()[foot].joint.y, 3.0f);
    EXPECT_NEAR(back - front, kStanceFraction * kWalkSpeed * kWalkCycle, 0.5f);
}

float Degrees(float radians)
{
    return radians * 180.0f / platform::kPi;
}

// A walker at this speed (1.08 m/s) takes steps of about a third of his height on nearly
// straight legs; short quick steps on bent knees read as a shuffle or a sneak, long slow ones
// as slow motion.
TEST(CharacterWalk, StepsAreLongAndTheStandingLegNearlyStraight)
{
    const CharacterBuilder& vex = Vex();
    const Skeleton& bones = vex.Bones();
    const ClipKeys walk = vex.Clips().Make(ClipKind::Walk);
    const float height = vex.Style().height;
    const int footL = bones.Find("FootL"), footR = bones.Find("FootR");
    const int hipL = bones.Find("UpperLegL"), kneeL = bones.Find("LowerLegL"), hips = bones.Find("Hips");
    auto at = [&](float phase, int bone) {
        return JointAt(vex, walk, static_cast<std::uint32_t>(phase * kWalkCycle), bone, platform::Matrix::Identity());
    };
    // The left heel lands at phase 0 with the right foot still down behind it.
    EXPECT_GT(at(0, footR).z - at(0, footL).z, 0.3f * height) << "step length";
    EXPECT_LT(at(0, footR).z - at(0, footL).z, 0.47f * height) << "step length";
    EXPECT_GE(kWalkCycle, 1000u) << "cadence: steps of " << kWalkCycle / 2 << " ms";
    EXPECT_LE(kWalkCycle, 1300u) << "cadence: steps of " << kWalkCycle / 2 << " ms";

    // The knee gives a little as the foot takes the weight, then the leg straightens under the
    // body until the other foot lands.
    float midStanceKnee = 0, anyKnee = 0, lowest = 1e9f, highest = -1e9f;
    for (float phase = 0; phase <= kStanceFraction; phase += 0.02f) {
        const platform::Vec3 thigh = at(phase, kneeL) - at(phase, hipL), shin = at(phase, footL) - at(phase, kneeL);
        const float cosine = platform::Dot(thigh, shin) / (platform::Length(thigh) * platform::Length(shin));
        const float bend = Degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
        anyKnee = std::max(anyKnee, bend);
        if (phase > 0.15f && phase < 0.45f) midStanceKnee = std::max(midStanceKnee, bend);
        lowest = std::min(lowest, at(phase, hips).y);
        highest = std::max(highest, at(phase, hips).y);
    }
    EXPECT_LT(midStanceKnee, 20.0f) << "the standing knee's bend";
    EXPECT_LT(anyKnee, 35.0f);
    // The hips ride up over the standing foot: a bob of a few units, not a glide.
    EXPECT_GT(highest - lowest, 2.5f);
    EXPECT_LT(highest - lowest, 6.0f);
}

TEST(CharacterClips, KeysAreDenseOrderedAndLoopsClose)
{
    for (const CharacterBuilder* c : Everyone())
        for (const ClipEntry& entry : c->Style().clips) {
            const ClipKeys clip = c->Clips().Make(entry.kind);
            SCOPED_TRACE(c->Style().fileStem + " " + clip.name);
            ASSERT_GE(clip.times.size(), 10u);
            EXPECT_EQ(clip.times.front(), 0u);
            for (std::size_t k = 1; k < clip.times.size(); ++k) {
                EXPECT_GT(clip.times[k], clip.times[k - 1]);
                EXPECT_LE(clip.times[k] - clip.times[k - 1], 40u);
            }
            for (const auto& key : clip.locals)
                ASSERT_EQ(key.size(), static_cast<std::size_t>(c->Bones().Count()));
            for (std::size_t b = 0; b < clip.locals[0].size(); ++b)
                for (int r = 0; r < 4; ++r)
                    for (int col = 0; col < 4; ++col)
                        ASSERT_NEAR(clip.locals.front()[b].m[r][col], clip.locals.back()[b].m[r][col], 1e-3f)
                            << "loops without a jump, bone " << b;
        }
}

TEST(CharacterClips, StandingClipsKeepBothFeetOnTheirSpot)
{
    for (const CharacterBuilder* c : Everyone())
        for (const ClipEntry& entry : c->Style().clips) {
            if (entry.kind == ClipKind::Walk) continue;
            const ClipKeys clip = c->Clips().Make(entry.kind);
            for (const char* name : {"FootL", "FootR", "ToesL", "ToesR"}) {
                const int bone = c->Bones().Find(name);
                float drift = 0;
                for (std::uint32_t ms = 0; ms <= clip.times.back(); ms += 20)
                    drift = std::max(drift, platform::Length(JointAt(*c, clip, ms, bone, platform::Matrix::Identity()) -
                                                             c->Bones()[bone].joint));
                EXPECT_LT(drift, 0.5f) << c->Style().fileStem << " " << clip.name << " " << name;
            }
        }
}

TEST(CharacterClips, ReachPushesTheRightHandForwardAndEndsAtRest)
{
    const CharacterBuilder& vex = Vex();
    const ClipKeys reach = vex.Clips().Make(ClipKind::ReachAndPress);
    const int hand = vex.Bones().Find("HandR");
    const platform::Vec3 rest = vex.Bones()[hand].joint;
    float forward = 0, height = -1e9f;
    for (std::uint32_t ms = 0; ms <= reach.times.back(); ms += 20) {
        const platform::Vec3 p = JointAt(vex, reach, ms, hand, platform::Matrix::Identity());
        forward = std::max(forward, rest.z - p.z);
        height = std::max(height, p.y);
    }
    EXPECT_GT(forward, 35.0f);
    EXPECT_GT(height, vex.Bones()[vex.Bones().Find("Chest")].joint.y - 10.0f);
    // The player's stop shows the model's own pose; the clip ends in it, so there is no jump.
    const platform::Vec3 end = JointAt(vex, reach, reach.times.back(), hand, platform::Matrix::Identity());
    EXPECT_LT(platform::Length(end - rest), 0.8f);
}

TEST(CharacterClips, EachReachTakesTheRightHandToItsHeightInFrontAndBackToRest)
{
    // What the rooms' lists choose by the hot spot's height: a wall button at head height, a
    // pipe at the hip, tins on the floor.
    struct Case {
        ClipKind kind;
        float low, high; // where the wrist gets to at its furthest, shares of the height
    };
    const Case cases[] = {{ClipKind::ReachAndPress, 0.78f, 0.90f},
                          {ClipKind::ReachWaist, 0.46f, 0.60f},
                          {ClipKind::ReachLow, 0.12f, 0.28f}};
    const CharacterBuilder& vex = Vex();
    const int hand = vex.Bones().Find("HandR");
    const platform::Vec3 rest = vex.Bones()[hand].joint;
    const float h = vex.Style().height;
    for (const Case& c : cases) {
        const ClipKeys clip = vex.Clips().Make(c.kind);
        SCOPED_TRACE(clip.name);
        platform::Vec3 furthest = rest;
        for (std::uint32_t ms = 0; ms <= clip.times.back(); ms += 20) {
            const platform::Vec3 p = JointAt(vex, clip, ms, hand, platform::Matrix::Identity());
            if (rest.z - p.z > rest.z - furthest.z) furthest = p;
        }
        EXPECT_GT(rest.z - furthest.z, 0.15f * h) << "in front of him";
        EXPECT_GE(furthest.y, c.low * h);
        EXPECT_LE(furthest.y, c.high * h);
        EXPECT_LT(platform::Length(JointAt(vex, clip, clip.times.back(), hand, platform::Matrix::Identity()) - rest),
                  0.5f);
    }
}

TEST(CharacterClips, OnThePhoneTheRightHandIsAtTheEarAndTheLeftStaysDown)
{
    const CharacterBuilder& vex = Vex();
    const ClipKeys phone = vex.Clips().Make(ClipKind::Phone);
    const auto& bones = vex.Bones();
    const platform::Matrix identity = platform::Matrix::Identity();
    const std::uint32_t held = kPhoneMs / 2;
    const int hand = bones.Find("HandR");
    const platform::Vec3 head = JointAt(vex, phone, held, bones.Find("Head"), identity);
    const platform::Matrix handFrame =
        CombineFrames(bones, LocalsAt(phone, held), identity)[static_cast<std::size_t>(hand)];
    const platform::Vec3 fingers = platform::TransformCoord(bones[hand].tip - bones[hand].joint, handFrame);
    // The fingers up by the side of the head, at the ear's height.
    EXPECT_GT(fingers.y, head.y);
    EXPECT_LT(fingers.x, head.x);
    EXPECT_LT(std::fabs(fingers.x - head.x), 0.11f * vex.Style().height);
    EXPECT_LT(std::fabs(fingers.z - head.z), 0.06f * vex.Style().height);
    const platform::Vec3 left = JointAt(vex, phone, held, bones.Find("HandL"), identity);
    EXPECT_LT(left.y, 0.5f * vex.Style().height);
}

} // namespace
