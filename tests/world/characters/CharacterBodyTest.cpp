#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "characters/CharacterBuilder.h"
#include "characters/SkinnedPose.h"
#include "world/characters/ContentStyles.h"

namespace {

// Building a character takes a moment: each is built once, when a test first asks for it.
const CharacterBuilder& Character(int i)
{
    static std::unique_ptr<CharacterBuilder> built[4];
    auto& slot = built[static_cast<std::size_t>(i)];
    if (!slot) slot = std::make_unique<CharacterBuilder>(ContentStyles().at(static_cast<std::size_t>(i)));
    return *slot;
}

// How far a point of the posed body lies outside the trunk: the trunk's field, read in the rest
// place of the trunk bone whose flesh is nearest the point.
float TrunkClearance(const BodyShape& shape, const Skeleton& s, const std::vector<platform::Matrix>& unposed,
                     const platform::Vec3& p)
{
    float nearest = 1e9f;
    platform::Vec3 rest = p;
    for (int b = 0; b < s.Count(); ++b) {
        if (shape.PieceOf(b) != 0) continue;
        const platform::Vec3 q = platform::TransformCoord(p, unposed[static_cast<std::size_t>(b)]);
        const float d = shape.BoneDistance(b, q);
        if (d < nearest) {
            nearest = d;
            rest = q;
        }
    }
    return shape.PieceDistance(0, rest);
}

class CharacterBody : public testing::TestWithParam<int> {
protected:
    const CharacterBuilder& C() const { return Character(GetParam()); }
};

TEST_P(CharacterBody, HierarchyIsAHumanoidOfFifteenToTwentyFiveFrames)
{
    const Skeleton& s = C().Bones();
    EXPECT_GE(s.Count(), 15);
    EXPECT_LE(s.Count(), 25);
    std::set<std::string> names;
    for (int b = 0; b < s.Count(); ++b) {
        EXPECT_TRUE(names.insert(s[b].name).second) << s[b].name;
        EXPECT_LT(s[b].parent, b) << "a parent must come first: " << s[b].name;
    }
    for (const char* name : {"Hips", "Spine", "Chest", "Neck", "Head", "UpperArmL", "LowerArmR", "HandL", "UpperLegR",
                             "LowerLegL", "FootR"})
        EXPECT_GE(s.Find(name), 0) << name;
    EXPECT_EQ(s.Find("Hips"), 1);
    // The character's left is +x when it faces -z.
    EXPECT_GT(s[s.Find("HandL")].joint.x, 0.0f);
    EXPECT_LT(s[s.Find("HandR")].joint.x, 0.0f);
}

TEST_P(CharacterBody, StandsOnTheFloorAtHumanSize)
{
    const CharacterMesh& m = C().Mesh();
    float low = 1e9f, high = -1e9f, front = 1e9f, back = -1e9f;
    for (const auto& p : m.positions) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        front = std::min(front, p.z);
        back = std::max(back, p.z);
    }
    EXPECT_NEAR(low, 0.0f, 0.6f) << "soles on y = 0";
    EXPECT_NEAR(high, C().Style().height, 2.0f);
    EXPECT_GE(high, 160.0f);
    EXPECT_LE(high, 190.0f);
    // The toes point the way the character faces (-z).
    EXPECT_LT(front, -15.0f);
    EXPECT_LT(back, 20.0f);
}

TEST_P(CharacterBody, WeightsAreNormalisedAndNamedBonesExist)
{
    const CharacterMesh& m = C().Mesh();
    ASSERT_EQ(m.skin.size(), m.positions.size());
    for (std::size_t v = 0; v < m.skin.size(); ++v) {
        float sum = 0;
        int used = 0;
        for (int i = 0; i < kMaxInfluences; ++i) {
            const int bone = m.skin[v].bone[static_cast<std::size_t>(i)];
            if (bone < 0) continue;
            ASSERT_LT(bone, C().Bones().Count());
            EXPECT_GT(m.skin[v].weight[static_cast<std::size_t>(i)], 0.0f);
            sum += m.skin[v].weight[static_cast<std::size_t>(i)];
            ++used;
        }
        ASSERT_GE(used, 1) << "vertex " << v;
        ASSERT_NEAR(sum, 1.0f, 1e-5f) << "vertex " << v;
    }
}

TEST_P(CharacterBody, JointsBlendBetweenBones)
{
    // Around the knees and elbows vertices answer to both bones, not to one with a crease. A
    // knee inside a long skirt, which hangs from the hips, has no skin near it to crease.
    const CharacterMesh& m = C().Mesh();
    const Skeleton& s = C().Bones();
    for (const char* joint : {"LowerLegL", "LowerArmR"}) {
        const int lower = s.Find(joint), upper = s[lower].parent;
        int blended = 0, near = 0;
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            if (platform::Length(m.positions[v] - s[lower].joint) > 8.0f) continue;
            ++near;
            float wl = 0, wu = 0;
            for (int i = 0; i < kMaxInfluences; ++i) {
                if (m.skin[v].bone[static_cast<std::size_t>(i)] == lower)
                    wl = m.skin[v].weight[static_cast<std::size_t>(i)];
                if (m.skin[v].bone[static_cast<std::size_t>(i)] == upper)
                    wu = m.skin[v].weight[static_cast<std::size_t>(i)];
            }
            blended += (wl > 0.2f && wu > 0.2f) ? 1 : 0;
        }
        if (near == 0 && C().Shape().BoneDistance(s.Find("Hips"), s[lower].joint) < 0.0f) continue;
        EXPECT_GT(blended, 10) << joint;
    }
}

TEST_P(CharacterBody, MeshIsClosedWoundOutwardAndMapped)
{
    const CharacterMesh& m = C().Mesh();
    EXPECT_GT(m.positions.size(), 2000u);
    EXPECT_LT(m.positions.size(), 30000u);
    for (const auto& uv : m.uvs) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LE(uv.y, 1.0f);
    }
    std::size_t outward = 0;
    for (const auto& t : m.triangles) {
        const platform::Vec3 n =
            platform::Cross(m.positions[t[1]] - m.positions[t[0]], m.positions[t[2]] - m.positions[t[0]]);
        outward += platform::Dot(n, m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]]) > 0 ? 1 : 0;
    }
    // Clockwise seen from outside: the cross product of the edges points along the normal.
    EXPECT_GT(static_cast<double>(outward), 0.99 * static_cast<double>(m.triangles.size()));
}

TEST_P(CharacterBody, NoClipTearsTheSkin)
{
    // A triangle that joins parts which move apart (a hand and a thigh, an arm and the chest)
    // stretches into a sheet; skin may stretch a little, as at the small of the back.
    const CharacterBuilder& c = C();
    const CharacterMesh& m = c.Mesh();
    for (const ClipEntry& entry : c.Style().clips) {
        const ClipKeys clip = c.Clips().Make(entry.kind);
        for (std::size_t k = 0; k < clip.times.size(); k += 3) {
            const auto posed =
                SkinVertices(m, c.Bones(), CombineFrames(c.Bones(), clip.locals[k], platform::Matrix::Identity()));
            float worst = 0;
            for (const auto& t : m.triangles)
                for (int e = 0; e < 3; ++e) {
                    const std::uint32_t a = t[static_cast<std::size_t>(e)],
                                        b = t[static_cast<std::size_t>((e + 1) % 3)];
                    const float rest = platform::Length(m.positions[a] - m.positions[b]);
                    const float now = platform::Length(posed[a] - posed[b]);
                    worst = std::max(worst, now - (2.5f * rest + 3.0f));
                }
            ASSERT_LE(worst, 0.0f) << clip.name << " at " << clip.times[k] << " ms";
        }
    }
}

TEST_P(CharacterBody, ArmsHangCloseBesideTheBodyAtRest)
{
    // Held off the body, the arms hang from the shoulders like sleeves from a coat hanger.
    const CharacterBuilder& c = C();
    const BodyShape& shape = c.Shape();
    const Skeleton& s = c.Bones();
    const CharacterMesh& m = c.Mesh();
    for (const char side : {'L', 'R'}) {
        const float elbowY = s[s.Find(std::string("LowerArm") + side)].joint.y;
        const int hand = s.Find(std::string("Hand") + side);
        float elbowGap = 1e9f, handGap = 1e9f;
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            const int bone = m.part[v];
            if (shape.PieceOf(bone) == 0 || s[bone].name.back() != side) continue;
            const float gap = shape.PieceDistance(0, m.positions[v]);
            if (std::fabs(m.positions[v].y - elbowY) < 5.0f) elbowGap = std::min(elbowGap, gap);
            if (bone == hand) handGap = std::min(handGap, gap);
        }
        EXPECT_GT(elbowGap, 0.0f) << side << ": the elbow must not sink into the waist";
        EXPECT_LT(elbowGap, 2.5f) << side;
        EXPECT_GT(handGap, 0.0f) << side << ": the hand must not sink into the thigh";
        EXPECT_LT(handGap, 3.0f) << side;
    }
}

TEST_P(CharacterBody, ArmsAreSkinsOfTheirOwnThatNoClipPushesIntoTheBody)
{
    // Welded to the body, an arm that moves drags the skin of the chest and hips with it; kept
    // apart, only its place keeps it out of the body. The top of each arm turns in the round
    // end of the shoulder, its socket, and is left out, as is what lies hidden in the armpit.
    const CharacterBuilder& c = C();
    const CharacterMesh& m = c.Mesh();
    const BodyShape& shape = c.Shape();
    const Skeleton& s = c.Bones();
    for (const auto& t : m.triangles)
        ASSERT_TRUE(shape.PieceOf(m.part[t[0]]) == shape.PieceOf(m.part[t[1]]) &&
                    shape.PieceOf(m.part[t[1]]) == shape.PieceOf(m.part[t[2]]))
            << "a triangle joins an arm to the body";
    for (std::size_t v = 0; v < m.skin.size(); ++v)
        for (int bone : m.skin[v].bone) {
            if (bone < 0) continue;
            ASSERT_EQ(shape.PieceOf(bone), shape.PieceOf(m.part[v])) << "vertex " << v;
        }
    std::vector<std::size_t> arm;
    for (std::size_t v = 0; v < m.positions.size(); ++v) {
        const Bone& bone = s[m.part[v]];
        if (shape.PieceOf(m.part[v]) == 0) continue;
        const Bone& top = s[s.Find(std::string("UpperArm") + bone.name.back())];
        if (platform::Length(m.positions[v] - top.joint) > 0.05f * c.Style().height &&
            shape.PieceDistance(0, m.positions[v]) > 0.5f)
            arm.push_back(v);
    }
    ASSERT_GT(arm.size(), 500u);
    for (const ClipEntry& entry : c.Style().clips) {
        const ClipKeys clip = c.Clips().Make(entry.kind);
        for (std::size_t k = 0; k < clip.times.size(); k += 4) {
            const auto combined = CombineFrames(s, clip.locals[k], platform::Matrix::Identity());
            const auto posed = SkinVertices(m, s, combined);
            std::vector<platform::Matrix> unposed(combined.size());
            for (int b = 0; b < s.Count(); ++b) {
                const platform::Vec3 j = s[b].joint;
                platform::MatrixInverse(
                    platform::MatrixTranslation(-j.x, -j.y, -j.z) * combined[static_cast<std::size_t>(b)],
                    &unposed[static_cast<std::size_t>(b)]);
            }
            float deepest = 0;
            for (std::size_t v : arm)
                deepest = std::min(deepest, TrunkClearance(shape, s, unposed, posed[v]));
            ASSERT_GT(deepest, -0.5f) << clip.name << " at " << clip.times[k] << " ms";
        }
    }
}

std::string NameOf(const testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Vex", "Marlo", "DrOzz", "Guard"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(AllCharacters, CharacterBody, testing::Values(0, 1, 2, 3), NameOf);

} // namespace
