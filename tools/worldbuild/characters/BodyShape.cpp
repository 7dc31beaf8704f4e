#include "characters/BodyShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using platform::Vec3;

namespace {

// Starting value for the unions: so far from any real distance that SmoothMin returns the first
// real one unchanged.
constexpr float kFar = 1.0e6f;

// A minimum that rounds the crease where two shapes meet. Values k or more apart give the plain
// minimum; equal ones give k/4 less, so 1 and 1 with k = 4 give 0. The surface therefore bulges
// outwards at a joint. k must not be zero, and with three or more shapes the order of blending
// changes the result slightly.
float SmoothMin(float a, float b, float k)
{
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

Vec3 Mul(const Vec3& a, const Vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 Div(const Vec3& a, const Vec3& b)
{
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
Vec3 Abs(const Vec3& a)
{
    return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
}

// Matches by prefix, so the side suffix doesn't matter. Shoulder bones are not listed and so count
// as torso.
bool IsLimbBone(const std::string& name)
{
    for (const char* prefix : {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot", "Toes"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool IsArmBone(const std::string& name)
{
    return name.rfind("UpperArm", 0) == 0;
}

} // namespace

// Relies on parents standing before their children in the skeleton: a limb bone copies its
// parent's group, and one whose parent has no group yet opens a new one. A child listed first
// would split its chain in two.
BodyShape::BodyShape(const CharacterStyle& style, const Skeleton& skeleton)
{
    limbOf_.assign(static_cast<std::size_t>(skeleton.Count()), -1);
    // Each arm and leg chain is one limb group, keyed by its first bone.
    for (int i = 0; i < skeleton.Count(); ++i) {
        if (!IsLimbBone(skeleton[i].name)) continue;
        const int parent = skeleton[i].parent;
        if (parent >= 0 && limbOf_[static_cast<std::size_t>(parent)] >= 0) {
            limbOf_[static_cast<std::size_t>(i)] = limbOf_[static_cast<std::size_t>(parent)];
        } else {
            limbOf_[static_cast<std::size_t>(i)] = limbCount_++;
            // Arms are numbered from 1 in the order they are found, because piece 0 is the trunk,
            // which legs share.
            pieceOfLimb_.push_back(IsArmBone(skeleton[i].name) ? ++armCount_ : 0);
        }
    }
    // PieceDistance keeps one slot per limb in an array of this fixed size, so a larger count
    // would write past its end.
    if (limbCount_ > kMaxLimbs) throw std::logic_error("a body has at most eight limbs");
    BuildTorso(style, skeleton);
    BuildHead(style, skeleton);
    BuildLimbs(style, skeleton, "L");
    BuildLimbs(style, skeleton, "R");
}

// The scale multiplies space before measuring, so a value above 1 makes the cone thinner along
// that axis: 1.35 in z leaves about 0.74 of the depth.
void BodyShape::Cone(int bone, Vec3 a, Vec3 b, float ra, float rb, Vec3 scale)
{
    primitives_.push_back({Kind::RoundCone, bone, a, b, ra, rb, scale, softWeld_});
}

void BodyShape::Ellipsoid(int bone, Vec3 centre, Vec3 radii)
{
    primitives_.push_back({Kind::Ellipsoid, bone, centre, centre, 0, 0, radii, softWeld_});
}

void BodyShape::Box(int bone, Vec3 centre, Vec3 half, float rounding)
{
    primitives_.push_back({Kind::RoundBox, bone, centre, centre, rounding, 0, half, softWeld_});
}

void BodyShape::BuildTorso(const CharacterStyle& s, const Skeleton& sk)
{
    const float h = s.height, g = s.girth;
    const int hips = sk.Find("Hips"), spine = sk.Find("Spine"), chest = sk.Find("Chest");
    const int neck = sk.Find("Neck");
    const Vec3 hj = sk[hips].joint, sj = sk[spine].joint, cj = sk[chest].joint, nj = sk[neck].joint;
    softWeld_ = 0.05f * h;
    Ellipsoid(hips, hj + Vec3{0, -0.022f * h, 0.6f}, {0.084f * h * s.hipWidth * g, 0.062f * h, 0.064f * h * g});
    Ellipsoid(spine, sj + Vec3{0, 0.012f * h, -0.2f}, {0.078f * h * g, 0.075f * h, 0.058f * h * g});
    Ellipsoid(chest, cj + Vec3{0, 0.012f * h, -0.1f}, {0.073f * h * s.shoulderWidth * g, 0.082f * h, 0.068f * h * g});
    if (s.female)
        for (float side : {-1.0f, 1.0f})
            Ellipsoid(chest, cj + Vec3{side * 0.040f * h, 0.012f * h, -0.046f * h},
                      {0.032f * h, 0.028f * h, 0.026f * h});
    softWeld_ = 0.02f * h;
    Cone(neck, nj + Vec3{0, -0.025f * h, 0.2f}, sk[neck].tip + Vec3{0, 0.012f * h, 0}, 0.034f * h * g * s.faceWidth,
         0.029f * h * g * s.faceWidth);
    softWeld_ = 0.03f * h;
    if (s.outfit == Outfit::LabCoat) {
        Cone(hips, hj + Vec3{0, 0.04f * h, 0.4f}, hj + Vec3{0, -0.20f * h, 1.0f}, 0.080f * h, 0.094f * h,
             {1.0f, 1.0f, 1.35f});
        primitives_.back().cutBelow = 0.365f * h;
    }
    if (s.outfit == Outfit::Cardigan) {
        // The shawl gathered round the neck, and the skirt, hung from the hips so the legs move
        // inside it. The top of the back is rounded with age.
        Cone(chest, nj + Vec3{0, -0.030f * h, 1.0f}, nj + Vec3{0, -0.006f * h, 1.1f}, 0.048f * h, 0.042f * h,
             {1.0f, 1.0f, 1.15f});
        Ellipsoid(chest, cj + Vec3{0, 0.050f * h, 0.022f * h}, Vec3{0.056f, 0.052f, 0.054f} * h);
        const float top = Skirt::kTop * h, bottom = (Skirt::kHem - 0.03f) * h;
        Cone(hips, {0, top, hj.z}, {0, bottom, hj.z}, Skirt::RadiusAt(Skirt::kTop) * h,
             Skirt::RadiusAt(Skirt::kHem - 0.03f) * h, {1.0f, 1.0f, Skirt::kDepth});
        primitives_.back().cutBelow = Skirt::kHem * h;
    }
}

void BodyShape::BuildHead(const CharacterStyle& s, const Skeleton& sk)
{
    const float h = s.height, hs = s.headSize, fw = s.faceWidth, jw = s.jawWidth * fw;
    const int head = sk.Find("Head");
    const Vec3 j = sk[head].joint;
    const float u = h * hs;
    auto at = [&](float x, float y, float z) {
        return j + Vec3{x * fw * u, y * u, z * u};
    };
    softWeld_ = 0.012f * h;
    Ellipsoid(head, j + Vec3{0, 0.066f * h * hs, 0.004f * h}, Vec3{0.047f * fw, 0.060f, 0.055f} * (h * hs));
    Ellipsoid(head, j + Vec3{0, 0.032f * h * hs, -0.020f * h}, Vec3{0.036f * jw, 0.030f, 0.036f} * (h * hs));
    BuildFace(head, at, u, jw / fw);
    BuildHair(s, head, j, u);
}

// The features over the egg of the skull and jaw, each welded tightly so its edge holds: the
// brows' ridge over the painted eyes, the eyeballs under their lids, a nose with a bridge, a
// tip and wings, lips with the line between them, the chin, cheekbones and ears with a rim.
// Where they sit follows the painted face (the eyes a third of the way out at the height of the
// ears' tops, the mouth halfway between the nose and the chin).
void BodyShape::BuildFace(int head, const std::function<Vec3(float, float, float)>& at, float u, float jaw)
{
    const float weld = softWeld_;
    softWeld_ = 0.006f * u;
    for (float side : {-1.0f, 1.0f}) {
        Ellipsoid(head, at(side * 0.018f, 0.0805f, -0.0455f), Vec3{0.013f, 0.0045f, 0.008f} * u); // brow
        Ellipsoid(head, at(side * 0.030f, 0.056f, -0.036f), Vec3{0.011f, 0.008f, 0.010f} * u);    // cheekbone
    }
    softWeld_ = 0.003f * u;
    for (float side : {-1.0f, 1.0f}) {
        Ellipsoid(head, at(side * 0.017f, 0.072f, -0.0435f), Vec3{0.0085f, 0.0062f, 0.0055f} * u);  // eyeball
        Ellipsoid(head, at(side * 0.017f, 0.0752f, -0.0445f), Vec3{0.0092f, 0.0030f, 0.0052f} * u); // upper lid
        Ellipsoid(head, at(side * 0.017f, 0.0686f, -0.0440f), Vec3{0.0080f, 0.0020f, 0.0048f} * u); // lower lid
    }
    // The nose: bridge from between the brows, the tip, the wings either side of it.
    Cone(head, at(0, 0.074f, -0.049f), at(0, 0.054f, -0.060f), 0.0035f * u, 0.0052f * u);
    Ellipsoid(head, at(0, 0.051f, -0.060f), Vec3{0.0058f, 0.0055f, 0.0060f} * u);
    for (float side : {-1.0f, 1.0f})
        Ellipsoid(head, at(side * 0.0065f, 0.0495f, -0.0545f), Vec3{0.0048f, 0.0040f, 0.0048f} * u);
    // The lips: the upper one a bow under the nose, the lower one fuller; the crease between.
    Ellipsoid(head, at(0, 0.0378f, -0.0530f), Vec3{0.0115f, 0.0032f, 0.0050f} * u);
    Ellipsoid(head, at(0, 0.0316f, -0.0520f), Vec3{0.0100f, 0.0038f, 0.0052f} * u);
    softWeld_ = 0.006f * u;
    Ellipsoid(head, at(0, 0.0135f, -0.0470f), Vec3{0.0120f * jaw, 0.0090f, 0.0085f} * u); // chin
    // Ears: the flap standing off the side of the head, its rim rolled round the back and top.
    softWeld_ = 0.003f * u;
    for (float side : {-1.0f, 1.0f}) {
        Ellipsoid(head, at(side * 0.0470f, 0.061f, 0.006f), Vec3{0.0045f, 0.0150f, 0.0100f} * u);
        Cone(head, at(side * 0.0500f, 0.073f, 0.010f), at(side * 0.0505f, 0.052f, 0.012f), 0.0026f * u, 0.0020f * u);
    }
    softWeld_ = weld;
}

// Hair stands off the scalp as a shell of its own thickness, not paint on the skull.
void BodyShape::BuildHair(const CharacterStyle& s, int head, const Vec3& j, float u)
{
    const float h = s.height, fw = s.faceWidth;
    if (s.hair == HairStyle::GreyBun) {
        // Hair drawn back full over the crown into a bun high at the back of the head, big
        // enough to read from behind across a room.
        Ellipsoid(head, j + Vec3{0, 0.074f * u, 0.012f * u}, Vec3{0.050f * fw, 0.058f, 0.057f} * u);
        softWeld_ = 0.008f * h;
        Ellipsoid(head, j + Vec3{0, Bun::kUp, Bun::kBack} * u, Vec3{Bun::kWidth, Bun::kHeight, Bun::kDepth} * u);
    }
    if (s.hair == HairStyle::Cropped) {
        // Short, but standing up from the scalp: a crown over the top of the skull that stays
        // inside it at the temples and over the ears (no helmet's rim), a brushed-up front and
        // tufts over it that break the outline.
        Ellipsoid(head, j + Vec3{0, 0.086f * u, 0.010f * h}, Vec3{0.0475f, 0.053f, 0.057f} * u);
        Ellipsoid(head, j + Vec3{0, 0.116f * u, -0.016f * u}, Vec3{0.034f, 0.019f, 0.027f} * u);
        softWeld_ = 0.004f * h;
        for (const Vec3& tuft : {Vec3{-0.016f, 0.128f, -0.030f}, Vec3{0.010f, 0.131f, -0.024f},
                                 Vec3{0.026f, 0.123f, -0.010f}, Vec3{-0.030f, 0.120f, -0.004f}})
            Ellipsoid(head, j + tuft * u, Vec3{0.011f, 0.008f, 0.013f} * u);
    }
    if (s.hair == HairStyle::BaldFringe) {
        // The fringe round the back of the head from ear to ear, thick over the ears.
        softWeld_ = 0.006f * h;
        Ellipsoid(head, j + Vec3{0, 0.060f * u, 0.020f * u}, Vec3{0.0485f * fw, 0.018f, 0.052f} * u);
    }
}

// A gloved hand: palm, four fingers a little curled and a thumb forward along the palm's
// front edge, each finger two pieces so the knuckle shows. The fingers are rigid on the hand's
// bone; a tight weld keeps the clefts between them.
void BodyShape::BuildHand(const Skeleton& sk, int hand, float side, float h)
{
    const Vec3 wrist = sk[hand].joint, along = sk[hand].tip - sk[hand].joint;
    auto at = [&](float t, float inward, float forward) {
        return wrist + along * t + Vec3{-side * inward * h, 0, -forward * h};
    };
    const float weld = softWeld_;
    softWeld_ = 0.004f * h;
    Box(hand, at(0.36f, 0.002f, 0.002f), Vec3{0.0110f, 0.029f, 0.0235f} * h, 0.009f * h);
    softWeld_ = 0.0015f * h;
    struct Finger {
        float forward, knuckle, length, radius;
    };
    for (const Finger& f : {Finger{0.0155f, 0.60f, 0.36f, 0.0046f}, Finger{0.0052f, 0.61f, 0.39f, 0.0047f},
                            Finger{-0.0052f, 0.60f, 0.37f, 0.0045f}, Finger{-0.0150f, 0.58f, 0.30f, 0.0040f}}) {
        const float mid = f.knuckle + f.length * 0.55f, tip = f.knuckle + f.length;
        Cone(hand, at(f.knuckle, 0.002f, f.forward), at(mid, 0.004f, f.forward * 1.05f), f.radius * h,
             f.radius * 0.92f * h);
        Cone(hand, at(mid, 0.004f, f.forward * 1.05f), at(tip, 0.006f, f.forward * 1.08f), f.radius * 0.92f * h,
             f.radius * 0.80f * h);
    }
    softWeld_ = 0.003f * h;
    Cone(hand, at(0.15f, 0.007f, 0.018f), at(0.42f, 0.011f, 0.031f), 0.0070f * h, 0.0056f * h);
    Cone(hand, at(0.42f, 0.011f, 0.031f), at(0.62f, 0.014f, 0.034f), 0.0056f * h, 0.0045f * h);
    softWeld_ = weld;
}

void BodyShape::BuildLimbs(const CharacterStyle& s, const Skeleton& sk, const char* suffix)
{
    const float h = s.height, g = s.girth;
    const std::string sfx = suffix;
    const float side = sfx == "L" ? 1.0f : -1.0f;
    auto bone = [&](const char* name) {
        return sk.Find(std::string(name) + sfx);
    };
    softWeld_ = weld_;
    const float sleeve = SleeveFullness(s.outfit);
    const float trouser = TrouserFullness(s.outfit);

    const int shoulder = bone("Shoulder"), upperArm = bone("UpperArm"), lowerArm = bone("LowerArm");
    const int hand = bone("Hand"), upperLeg = bone("UpperLeg"), lowerLeg = bone("LowerLeg");
    const int foot = bone("Foot"), toes = bone("Toes");
    Cone(shoulder, sk[shoulder].joint + Vec3{0, 0.006f * h, 0.6f}, sk[upperArm].joint + Vec3{0, 0.004f * h, 0},
         0.034f * h * g, 0.029f * h * g * sleeve);
    Cone(upperArm, sk[upperArm].joint, sk[upperArm].tip, 0.027f * h * g * sleeve, 0.0222f * h * g * sleeve);
    Cone(lowerArm, sk[lowerArm].joint, sk[lowerArm].tip, 0.023f * h * g * sleeve, 0.017f * h * g * sleeve);
    BuildHand(sk, hand, side, h);

    Cone(upperLeg, sk[upperLeg].joint + Vec3{0, 0.012f * h, 0.3f}, sk[upperLeg].tip, 0.050f * h * g * trouser,
         0.032f * h * g * trouser);
    Cone(lowerLeg, sk[lowerLeg].joint, sk[lowerLeg].tip + Vec3{0, 0.004f * h, 0}, 0.031f * h * g * trouser,
         0.022f * h * g * trouser);
    Ellipsoid(lowerLeg, sk[lowerLeg].joint + Vec3{0, -0.075f * h, 0.012f * h}, Vec3{0.029f, 0.065f, 0.030f} * (h * g));
    const Vec3 fj = sk[foot].joint, tj = sk[toes].joint, tt = sk[toes].tip;
    const float soleHalf = 0.030f * h;
    Box(foot, {fj.x, soleHalf, (fj.z + 0.028f * h + tj.z) * 0.5f},
        {0.027f * h, soleHalf, (fj.z + 0.028f * h - tj.z) * 0.5f}, 0.016f * h);
    const float toeHalf = 0.019f * h;
    Box(toes, {tj.x, toeHalf, (tj.z + tt.z) * 0.5f + 0.004f * h},
        {0.026f * h, toeHalf, (tj.z - tt.z) * 0.5f + 0.004f * h}, 0.017f * h);
}

// Signed distance from a point to one primitive, negative inside. The ellipsoid's value is an
// estimate, exact at the surface but not everywhere else.
float BodyShape::PrimitiveDistance(const Primitive& prim, const Vec3& p)
{
    switch (prim.kind) {
        case Kind::RoundCone: {
            // Distances are taken in the scaled space: t is the nearest place on the axis, clamped
            // to its ends, and the radius is interpolated there. The end points must differ, since
            // t divides by the squared axis length.
            const Vec3 pa = Mul(p - prim.a, prim.size), ba = Mul(prim.b - prim.a, prim.size);
            const float t = std::clamp(platform::Dot(pa, ba) / platform::Dot(ba, ba), 0.0f, 1.0f);
            const float r = prim.ra + (prim.rb - prim.ra) * t;
            // Brings the scaled distance back by the largest stretch, 1/1.35 for the coat, so
            // stretching cannot make it too long. The negated SmoothMin below acts as a smooth
            // maximum, which keeps only what lies both in the cone and above cutBelow.
            const float scale = std::min({1.0f / prim.size.x, 1.0f / prim.size.y, 1.0f / prim.size.z});
            // A rounded hem: a sharp cut would come out ragged on the polygonising grid.
            return -SmoothMin(-(platform::Length(pa - ba * t) - r) * scale, -(prim.cutBelow - p.y), 2.0f);
        }
        case Kind::Ellipsoid: {
            const Vec3 d = p - prim.a;
            // k0 is 1 on the surface, and k1 turns its excess into a length. With radii 2, 4, 4
            // and a point 4 out along x, k0 is 2 and k1 is 1, giving 2. At the very centre k1 is
            // 0, so the smallest radius is used instead.
            const float k0 = platform::Length(Div(d, prim.size));
            const float k1 = platform::Length(Div(d, Mul(prim.size, prim.size)));
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min({prim.size.x, prim.size.y, prim.size.z});
        }
        case Kind::RoundBox: {
            // The box is shrunk by the rounding and the result grown back by it, which rounds the
            // edges without changing the overall size. The rounding has to stay below the half
            // sizes, as with the palm's 0.011 against 0.0135.
            const Vec3 inner = prim.size - Vec3{prim.ra, prim.ra, prim.ra};
            const Vec3 q = Abs(p - prim.a) - inner;
            const Vec3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
            return platform::Length(outside) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - prim.ra;
        }
    }
    return kFar;
}

float BodyShape::BoneDistance(int bone, const Vec3& p) const
{
    float d = kFar;
    for (const Primitive& prim : primitives_)
        if (prim.bone == bone) d = SmoothMin(d, PrimitiveDistance(prim, p), prim.weld);
    return d;
}

int BodyShape::PieceOf(int bone) const
{
    const int limb = limbOf_[static_cast<std::size_t>(bone)];
    return limb < 0 ? 0 : pieceOfLimb_[static_cast<std::size_t>(limb)];
}

// Blends primitives within the torso and within each limb first, then joins the groups. A limb
// filtered out by the piece keeps kFar and so has no effect on the result.
float BodyShape::PieceDistance(int piece, const Vec3& p) const
{
    float torso = kFar;
    std::array<float, kMaxLimbs> limbs;
    limbs.fill(kFar);
    for (const Primitive& prim : primitives_) {
        const int limb = limbOf_[static_cast<std::size_t>(prim.bone)];
        if (piece >= 0 && (limb < 0 ? 0 : pieceOfLimb_[static_cast<std::size_t>(limb)]) != piece) continue;
        const float d = PrimitiveDistance(prim, p);
        float& slot = limb < 0 ? torso : limbs[static_cast<std::size_t>(limb)];
        slot = SmoothMin(slot, d, prim.weld);
    }
    float d = torso;
    for (int limb = 0; limb < limbCount_; ++limb) {
        const float l = limbs[static_cast<std::size_t>(limb)];
        // A leg is welded to the torso alone, not to the running result d. With torso and both
        // legs at 1 and a weld of 3, each leg gives 0.25 and the minimum stays 0.25; welding to d
        // would deepen the second to about -0.17 and fuse the thighs. Arms join by a plain
        // minimum, so they get no weld.
        d = std::min(d, pieceOfLimb_[static_cast<std::size_t>(limb)] == 0 ? SmoothMin(torso, l, weld_) : l);
    }
    return d;
}

float BodyShape::Distance(const Vec3& p) const
{
    return PieceDistance(-1, p);
}

// The gradient by central differences, a quarter unit to each side. The division by the step is
// left out because normalising removes it. Each call costs six distance evaluations.
Vec3 BodyShape::PieceNormal(int piece, const Vec3& p) const
{
    const float e = 0.25f;
    const Vec3 n{PieceDistance(piece, p + Vec3{e, 0, 0}) - PieceDistance(piece, p - Vec3{e, 0, 0}),
                 PieceDistance(piece, p + Vec3{0, e, 0}) - PieceDistance(piece, p - Vec3{0, e, 0}),
                 PieceDistance(piece, p + Vec3{0, 0, e}) - PieceDistance(piece, p - Vec3{0, 0, e})};
    return platform::Normalize(n);
}

Vec3 BodyShape::Normal(const Vec3& p) const
{
    return PieceNormal(-1, p);
}

void BodyShape::Bounds(Vec3* low, Vec3* high) const
{
    PieceBounds(-1, low, high);
}

// Adds a margin around the end points or centre of each primitive in the piece. If none belongs to
// it, low ends up above high.
void BodyShape::PieceBounds(int piece, Vec3* low, Vec3* high) const
{
    Vec3 lo{kFar, kFar, kFar}, hi{-kFar, -kFar, -kFar};
    for (const Primitive& prim : primitives_) {
        if (piece >= 0 && PieceOf(prim.bone) != piece) continue;
        // One radius serves all kinds: for cones, size is the scale and merely sets a floor of at
        // least 1. The factor 1.5 leaves room for the bulge that welding adds.
        const float r = std::max({prim.ra, prim.rb, prim.size.x, prim.size.y, prim.size.z}) * 1.5f;
        for (const Vec3& c : {prim.a, prim.b}) {
            lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r), std::min(lo.z, c.z - r)};
            hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r), std::max(hi.z, c.z + r)};
        }
    }
    *low = lo - Vec3{2, 2, 2};
    *high = hi + Vec3{2, 2, 2};
}
