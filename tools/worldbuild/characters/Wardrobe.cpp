/*
 * Works out the unlit colour of a point on a character's body from its style, its bone and its
 * place in the bind pose. Albedo sends the point by bone name to the head, torso, arm or leg
 * painter, then adds a fine grain to whatever comes back. The painters start from a base colour
 * and lay details over it with Mix, weighted by soft masks between 0 and 1, so a later layer
 * covers an earlier one and the order of the lines matters. Details are placed mostly by x and y
 * as fractions of the height, with the normal telling front (-z) from back. Nothing is modified
 * after construction, so the result depends only on the arguments and the style, skeleton and
 * folds.
 */
#include "characters/Wardrobe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using platform::Vec3;

namespace {

// Smoothstep from 0 at edge0 to 1 at edge1. The edges may be given in falling order to get a
// falling ramp: Smooth(0.2, 0, x) is 1 at x <= 0 and 0 at x >= 0.2. They must differ, since their
// difference is the divisor.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 1 inside an ellipse around (cx, cy) of radii (rx, ry), fading over its rim.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return 1.0f - Smooth(0.8f, 1.0f, std::sqrt(dx * dx + dy * dy));
}

// A soft stripe: 1 up to 0.7 of halfWidth from the centre, 0 from halfWidth on. A half width of
// 0.9 is solid to 0.63 and gone at 0.9.
float Band(float x, float centre, float halfWidth)
{
    return 1.0f - Smooth(halfWidth * 0.7f, halfWidth, std::fabs(x - centre));
}

// Repeatable pseudo-random value in [0, 1] for a lattice point. The casts to unsigned make
// negative coordinates and overflow wrap in a defined way, so a point gets the same value on each
// call.
float Hash(int x, int y, int z)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Old wool fades in patches.
Colour Worn(Colour c, const Vec3& p)
{
    return Mix(c, Mix(c, ColourFromRgb(0x9A948C), 0.2f), Smooth(0.5f, 0.9f, ValueNoise(p * 0.45f)));
}

// rfind limited to position 0 can match only at the start, so it doesn't search the rest of the
// string.
bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

} // namespace

// Unpacks 0xRRGGBB and raises each channel to the power 2.2, so that mixing and scaling work on
// roughly linear light. A channel of 0x80 becomes about 0.22, not 0.5.
Colour ColourFromRgb(unsigned rgb)
{
    auto channel = [](unsigned v) {
        return std::pow(static_cast<float>(v & 0xFF) / 255.0f, 2.2f);
    };
    return {channel(rgb >> 16), channel(rgb >> 8), channel(rgb)};
}

// Straight interpolation from a (t = 0) to b (t = 1). t isn't clamped, so masks must be kept
// within 0 to 1 or the colour overshoots.
Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(const Colour& c, float s)
{
    return {c.r * s, c.g * s, c.b * s};
}

float ValueNoise(const Vec3& p)
{
    // floor rather than a plain cast, which rounds towards zero: -0.3 must fall in cell -1 with
    // fraction 0.7, or the pattern would break at the axes.
    const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y)),
              z0 = static_cast<int>(std::floor(p.z));
    const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0), fz = p.z - static_cast<float>(z0);
    auto s = [](float t) {
        return t * t * (3.0f - 2.0f * t);
    };
    float result = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the near or far side on x, y and z: corner 5 (binary
        // 101) is far in x, near in y, far in z.
        const int dx = corner & 1, dy = (corner >> 1) & 1, dz = (corner >> 2) & 1;
        const float w = (dx ? s(fx) : 1 - s(fx)) * (dy ? s(fy) : 1 - s(fy)) * (dz ? s(fz) : 1 - s(fz));
        result += w * Hash(x0 + dx, y0 + dy, z0 + dz);
    }
    return result;
}

Wardrobe::Wardrobe(const CharacterStyle& style, const Skeleton& skeleton)
    : style_(style),
      skeleton_(skeleton),
      folds_(style, skeleton)
{
    // The skeleton must contain a bone named Head, because Find returns -1 otherwise and that is
    // used as an index. Centres and radii grow with both height and head size, so features placed
    // in these units keep their proportions.
    const float h = style.height, hs = style.headSize;
    headCentre_ = skeleton[skeleton.Find("Head")].joint + Vec3{0, 0.066f * h * hs, 0.004f * h};
    headRadii_ = Vec3{0.047f * style.faceWidth, 0.060f, 0.055f} * (h * hs);
    bunCentre_ = skeleton[skeleton.Find("Head")].joint + Vec3{0, Bun::kUp, Bun::kBack} * (h * hs);
    bunRadii_ = Vec3{Bun::kWidth, Bun::kHeight, Bun::kDepth} * (h * hs);
}

// bone must be a valid index into the skeleton. Names are matched by prefix so that the L and R
// limbs share a painter, and bones that match nothing, such as Hips or Chest, count as torso. The
// neck changes from clothing to skin slightly below its joint.
Colour Wardrobe::Albedo(int bone, const Vec3& p, const Vec3& normal) const
{
    const std::string& name = skeleton_[bone].name;
    Colour c;
    if (name == "Head")
        c = HeadColour(p);
    else if (name == "Neck")
        c = p.y < skeleton_[skeleton_.Find("Neck")].joint.y - 0.004f * style_.height ? TorsoColour(p, normal)
                                                                                     : ColourFromRgb(style_.skinColour);
    else if (StartsWith(name, "Shoulder") || StartsWith(name, "UpperArm") || StartsWith(name, "LowerArm") ||
             StartsWith(name, "Hand"))
        c = ArmColour(name, p, normal);
    else if (StartsWith(name, "UpperLeg") || StartsWith(name, "LowerLeg") || StartsWith(name, "Foot") ||
             StartsWith(name, "Toes"))
        c = LegColour(name, p, normal);
    else
        c = TorsoColour(p, normal);
    // Fabric and skin are never one flat colour.
    const float grain = 0.93f + 0.07f * ValueNoise(p * 0.9f) + 0.04f * ValueNoise(p * 3.1f);
    // The two noises together give a factor between 0.93 and 1.04, so a bright colour may end up a
    // little above its base.
    return Scale(c, grain);
}

// Paints the face first and the hair over it, so hair hides any feature it overlaps.
Colour Wardrobe::HeadColour(const Vec3& p) const
{
    // Rescales the head's ellipsoid to a unit sphere: q.y is 1 at the crown, q.z is -1 at the
    // front of the face and +1 at the back. Hairlines and features below are given in these units.
    const Vec3 q{(p.x - headCentre_.x) / headRadii_.x, (p.y - headCentre_.y) / headRadii_.y,
                 (p.z - headCentre_.z) / headRadii_.z};
    const Colour skin = ColourFromRgb(style_.skinColour);
    const Colour hair = ColourFromRgb(style_.hairColour);
    Colour c = FaceFeatures(q, skin);
    // The hairline runs high over the forehead and low at the nape.
    const float front = std::clamp(-q.z, -1.0f, 1.0f);
    float hairAmount = 0;
    switch (style_.hair) {
        case HairStyle::Cropped: {
            // Short at the sides and the nape, a hairline a third of the face above the brows,
            // higher still at the temples.
            const float back = std::clamp(q.z, 0.0f, 1.0f);
            // Raises the hairline by up to 0.08 beyond |q.x| 0.25 to 0.5, fading out towards the
            // sides of the head as front falls to 0.
            const float temples = 0.08f * Smooth(0.25f, 0.5f, std::fabs(q.x)) * std::max(front, 0.0f);
            // Height of the hairline round the head: 0.60 at the middle of the face (front 1),
            // 0.22 at the side (front 0), and -0.55 at the back (front -1).
            const float line =
                0.60f * std::max(front, 0.0f) + 0.22f * (1.0f - std::fabs(front)) - 0.55f * back + temples;
            hairAmount = Smooth(-0.06f, 0.06f, q.y - line);
            // The hair's edge shades the skin under it.
            c = Mix(c, Scale(c, 0.85f), Smooth(-0.18f, 0.0f, q.y - line) * (1.0f - hairAmount));
            // Clears the hair from the widest part of the head's sides, fully below q.y 0 and not
            // at all above 0.2, where the second ramp has fallen to zero.
            hairAmount *= 1.0f - Smooth(0.82f, 0.97f, std::fabs(q.x)) * Smooth(0.2f, 0.0f, q.y);
            break;
        }
        case HairStyle::GreyBun: {
            // Drawn back off a high forehead and the temples, low at the nape.
            const float line = 0.62f * front + 0.06f * (1.0f - std::fabs(front));
            hairAmount = Smooth(-0.05f, 0.05f, q.y - line);
            hairAmount = std::max(hairAmount, Smooth(0.6f, 0.8f, q.y) * Smooth(0.0f, 0.2f, q.z));
            c = Mix(c, Scale(c, 0.88f), Smooth(-0.15f, 0.0f, q.y - line) * (1.0f - hairAmount));
            break;
        }
        // A strip from q.y -0.33 to 0.23 that fades in between q.z -0.3 and 0.1, which leaves the
        // crown and the face bare.
        case HairStyle::BaldFringe: hairAmount = Band(q.y, -0.05f, 0.28f) * Smooth(-0.2f, 0.2f, q.z + 0.1f); break;
    }
    // The noise is stretched along y by its smaller factor, so light and dark run in upright
    // streaks. The factor stays between 0.85 and 1.15 and touches hair, not skin.
    float strands = 0.85f + 0.3f * ValueNoise(Vec3{p.x * 1.5f, p.y * 0.4f, p.z * 1.5f});
    if (style_.hair == HairStyle::GreyBun) strands *= BunShade(p);
    return Mix(c, Scale(hair, strands), hairAmount);
}

// The bun is wound round on itself, and sits on the head in its own shadow, so it reads as a
// knot rather than a lump of the skull.
float Wardrobe::BunShade(const Vec3& p) const
{
    const Vec3 d = p - bunCentre_;
    // In units of the bun's radii, so reach is 1 on its surface and grows beyond it.
    const Vec3 b{d.x / bunRadii_.x, d.y / bunRadii_.y, d.z / bunRadii_.z};
    const float reach = platform::Length(b);
    const float towardsHead = platform::Dot(platform::Normalize(d), platform::Normalize(headCentre_ - bunCentre_));
    // Strongest on the side facing the head's centre. It lasts until reach 1.5, so the shadow also
    // falls on the scalp around the bun, while hair farther off is unchanged.
    const float seam = Smooth(0.0f, 0.45f, towardsHead) * (1.0f - Smooth(1.05f, 1.5f, reach));
    // Three rings per bun radius round the z axis: the fraction of three times the radius runs 0
    // to 1 in each, and the dark line lies at its middle. The noise makes the rings uneven.
    const float coil = Band(std::fmod(std::hypot(b.x, b.y) * 3.0f + 0.3f * ValueNoise(p * 0.8f), 1.0f), 0.5f, 0.2f);
    return (1.0f - 0.35f * seam) * (1.0f - 0.12f * coil * (1.0f - Smooth(1.0f, 1.2f, reach)));
}

// Paints the features onto the skin colour c, in the unit-sphere coordinates of HeadColour.
Colour Wardrobe::FaceFeatures(const Vec3& q, Colour c) const
{
    // The features' mask, facing, is 0 at this depth and full at -0.6, so leaving here makes no
    // visible edge. It also stops features placed by x and y from appearing on the back of the
    // head.
    if (q.z > -0.35f) return c;
    const float facing = Smooth(-0.35f, -0.6f, q.z);
    const float ex = 0.36f, ey = 0.10f;
    const Colour white = ColourFromRgb(0xE8E2DA), iris = ColourFromRgb(0x3A2C22),
                 brow = ColourFromRgb(style_.hairColour);
    for (float side : {-1.0f, 1.0f}) {
        const float eye = Ellipse(q.x, q.y, side * ex, ey, 0.17f, 0.075f) * facing;
        c = Mix(c, white, eye);
        // The iris, darker at its rim, its pupil, and the glint of a lamp on it; the upper lid
        // over its top, the lashes' line along it and the crease above.
        const float irisAt = Ellipse(q.x, q.y, side * ex, ey, 0.07f, 0.07f) * facing;
        c = Mix(c, Scale(iris, 0.6f), irisAt);
        c = Mix(c, Scale(iris, 1.5f), Ellipse(q.x, q.y, side * ex, ey, 0.05f, 0.05f) * facing);
        c = Mix(c, ColourFromRgb(0x0C0A0A), Ellipse(q.x, q.y, side * ex, ey, 0.028f, 0.028f) * facing);
        // The offset isn't multiplied by side, so the glint sits towards +x in both eyes, as from
        // one lamp, instead of being mirrored.
        c = Mix(c, ColourFromRgb(0xFFFFFF),
                Ellipse(q.x, q.y, side * ex + 0.025f, ey + 0.025f, 0.014f, 0.014f) * facing);
        const Colour skin = ColourFromRgb(style_.skinColour);
        // Multiplying by eye clips the lid to the eyeball. The crease further down uses 1 - eye
        // for the opposite reason, to stay off it.
        c = Mix(c, Scale(skin, 0.9f), Smooth(ey + 0.03f, ey + 0.06f, q.y) * eye);
        c = Mix(c, ColourFromRgb(0x2A1E1A), Band(q.y - 0.5f * std::fabs(q.x - side * ex), ey + 0.045f, 0.016f) * eye);
        c = Mix(c, Scale(skin, 0.75f), Ellipse(q.x, q.y, side * ex, ey + 0.09f, 0.2f, 0.05f) * facing * (1 - eye));
        c = Mix(c, Scale(brow, 0.8f), Ellipse(q.x, q.y, side * (ex + 0.02f), ey + 0.22f, 0.21f, 0.055f) * facing);
        if (style_.hair == HairStyle::BaldFringe) // round spectacles
            c = Mix(c, ColourFromRgb(0x2A2A2E),
                    Band(std::hypot(q.x - side * ex, (q.y - ey) * 1.1f), 0.21f, 0.035f) * facing);
    }
    // The bridge between the lenses. It fades out from |q.x| 0.1 to 0.16, where the rims take
    // over: a rim of radius 0.21 round an eye at 0.36 comes in to 0.15.
    if (style_.hair == HairStyle::BaldFringe)
        c = Mix(c, ColourFromRgb(0x2A2A2E),
                Band(q.y, ey + 0.02f, 0.03f) * (1 - Smooth(0.1f, 0.16f, std::fabs(q.x))) * facing);
    // The lips, the lower one fuller and catching the light, the line between them dark.
    const float mouth = Ellipse(q.x, q.y, 0, -0.52f, 0.24f, 0.055f) * facing;
    c = Mix(c, ColourFromRgb(0x8A4A44), mouth);
    c = Mix(c, ColourFromRgb(0xA8605A), Ellipse(q.x, q.y, 0, -0.55f, 0.16f, 0.025f) * facing);
    // The squared term bends the line down towards the corners, from -0.515 at the middle to
    // -0.531 at q.x 0.2, and mouth clips it to the lips.
    c = Mix(c, ColourFromRgb(0x4A2624), Band(q.y + 0.4f * q.x * q.x, -0.515f, 0.01f) * mouth);
    c = Mix(c, Scale(c, 0.85f), Ellipse(q.x, q.y, 0, -0.60f, 0.2f, 0.05f) * facing);
    // Taking |q.x| lets one ellipse colour both cheeks, at a quarter strength.
    if (style_.female)
        c = Mix(c, ColourFromRgb(0xC98A80), 0.25f * Ellipse(std::fabs(q.x), q.y, 0.5f, -0.2f, 0.2f, 0.15f) * facing);
    // At most 12 percent darker (0.6 of a 0.2 reduction), and kept off the lips by 1 - mouth.
    if (!style_.female && style_.hair == HairStyle::Cropped) // stubble
        c = Mix(c, Scale(c, 0.8f), 0.6f * Smooth(-0.25f, -0.4f, q.y) * facing * (1 - mouth));
    return c;
}

// Colours the trunk, and also the coat or skirt over the legs when LegColour passes it a normal
// that never faces front.
Colour Wardrobe::TorsoColour(const Vec3& p, const Vec3& normal) const
{
    const float h = style_.height;
    const Colour cloth = Scale(ColourFromRgb(style_.clothColour), folds_.Body(p, normal));
    // Front details are placed by x and y alone, so without this factor they would be painted
    // through onto the back as well.
    const float front = Smooth(0.1f, 0.5f, -normal.z);
    const float neckY = skeleton_[skeleton_.Find("Neck")].joint.y;
    const float waistY = 0.575f * h;
    Colour c = cloth;
    switch (style_.outfit) {
        case Outfit::PrisonOveralls: {
            c = Mix(c, Scale(cloth, 0.6f),
                    Band(p.x, 0, 0.35f) * front * Smooth(waistY - 0.12f * h, waistY - 0.10f * h, p.y));
            c = Mix(c, Scale(cloth, 0.75f), Band(p.y, waistY, 0.9f)); // belt seam
            // The number patch over the left breast.
            const float patch = Band(p.x, 0.048f * h, 0.022f * h) * Band(p.y, 0.742f * h, 0.011f * h) * front;
            c = Mix(c, ColourFromRgb(0xE4E0D4), patch);
            // Upright bars 1.7 units apart that stand in for figures rather than real glyphs.
            // Multiplying by patch below keeps them on the patch.
            const float digits = Band(std::fmod(p.x - 0.02f * h + 10.0f, 1.7f), 0.85f, 0.35f) *
                                 Band(p.y, 0.742f * h, 0.006f * h) * Band(p.x, 0.048f * h, 0.016f * h);
            c = Mix(c, ColourFromRgb(0x1C1C1C), patch * digits);
            // Pocket outline under the patch and the sewn side seams.
            c = Mix(c, Scale(cloth, 0.7f),
                    Band(Band(p.x, -0.05f * h, 0.024f * h), 0.5f, 0.2f) * Band(p.y, 0.72f * h, 0.018f * h) * front);
            // Bare skin at the open collar, strongest on the centre line and gone 0.03h to either
            // side. It comes last so that it covers the front seam.
            c = Mix(
                c, ColourFromRgb(style_.skinColour),
                Smooth(neckY - 0.022f * h, neckY - 0.012f * h, p.y) * Smooth(0.03f * h, 0.0f, std::fabs(p.x)) * front);
            break;
        }
        case Outfit::Cardigan: c = CardiganColour(p, normal, cloth); break;
        case Outfit::LabCoat: {
            // An opening that widens upwards: its edge fades out at |p.x| 0.024h at height 0.64h,
            // and at 0.044h at height 0.72h. Below 0.63h it is closed.
            const float lapel = Smooth(0.024f * h, 0.018f * h, std::fabs(p.x) - (p.y - 0.64f * h) * 0.25f) * front *
                                Smooth(0.63f * h, 0.65f * h, p.y);
            c = Mix(c, ColourFromRgb(0x9CB8D2), lapel);
            // A dark strip down the opening that narrows upwards, from a half width of 0.009h at
            // height 0.64h to 0.005h at 0.72h.
            c = Mix(c, ColourFromRgb(0x6A2430), lapel * Band(p.x, 0, 0.009f * h + (p.y - 0.64f * h) * -0.05f));
            // The line where the fronts meet. Its reversed ramp fades it in downwards from 0.66h
            // to 0.64h, just where the opening ends.
            c = Mix(c, Scale(cloth, 0.8f), Band(p.x, 0.003f * h, 0.25f) * front * Smooth(0.66f * h, 0.64f * h, p.y));
            c = Mix(c, Scale(cloth, 0.85f), Ellipse(p.x, p.y, 0.05f * h, 0.72f * h, 0.025f * h, 0.02f * h) * front);
            c = Mix(c, ColourFromRgb(0x2A4A8A),
                    Band(p.x, 0.058f * h, 0.35f) * Band(p.y, 0.737f * h, 0.01f * h) * front);
            for (float side : {-1.0f, 1.0f}) {
                const float pocket =
                    Band(p.x, side * 0.052f * h, 0.024f * h) * Band(p.y, 0.455f * h, 0.026f * h) * front;
                c = Mix(c, Scale(cloth, 0.8f), pocket * Band(p.y, 0.479f * h, 0.004f * h));
                // The inner band is 1 across the pocket, so one minus the outer band leaves its
                // two sides. Multiplying by pocket removes what lies beyond them.
                c = Mix(c, Scale(cloth, 0.9f),
                        pocket * (1 - Band(Band(p.x, side * 0.052f * h, 0.024f * h), 1.0f, 0.5f)));
            }
            c = Mix(c, Scale(cloth, 0.75f), Band(p.y, 0.365f * h, 0.6f));
            break;
        }
    }
    return c;
}

// A cardigan buttoned over a blouse, a shawl round the shoulders pinned with a brooch at the
// throat, and below the cardigan's ribbed hem the skirt.
Colour Wardrobe::CardiganColour(const Vec3& p, const Vec3& normal, Colour cloth) const
{
    const float h = style_.height;
    const float front = Smooth(0.1f, 0.5f, -normal.z);
    const float hemY = Skirt::kCardiganHem * h;
    // The skirt returns early, so the buttons, wear and shawl below never touch it. Its folds are
    // worked out again because cloth already carries the cardigan's colour.
    if (p.y < hemY) {
        const Colour skirt = Scale(ColourFromRgb(style_.skirtColour), folds_.Body(p, normal));
        // The hem is turned up and stitched.
        return Mix(skirt, Scale(skirt, 0.7f), Band(p.y, Skirt::kHem * h + 1.2f, 0.7f));
    }
    Colour c = cloth;
    // The ribs follow |x| + |z| so that they carry on round the sides, where x alone hardly
    // changes.
    c = Mix(c, Scale(cloth, 0.78f),
            Band(p.y, hemY + 0.014f * h, 0.016f * h) *
                (0.6f + 0.4f * Band(std::fmod(std::fabs(p.x) + std::fabs(p.z), 1.2f), 0.6f, 0.3f)));
    // The fronts meet down the middle, a button every hand's width.
    const float opening = Band(p.x, 0, 0.006f * h) * front;
    c = Mix(c, Scale(cloth, 0.72f), opening);
    // The added 100 whole spacings keep fmod's argument positive without moving the pattern.
    // Buttons fall at 0.026h, 0.078h, 0.130h and so on above the hem, but the ramp on the next
    // line drops the first, which would lie on the ribbing.
    const float button = Band(std::fmod(p.y - hemY + 100.0f * 0.052f * h, 0.052f * h), 0.026f * h, 0.007f * h);
    c = Mix(c, ColourFromRgb(0xD8CCB0), opening * button * Smooth(hemY + 0.03f * h, hemY + 0.04f * h, p.y));
    for (float side : {-1.0f, 1.0f})
        c = Mix(c, Scale(cloth, 0.8f),
                Ellipse(p.x, p.y, side * 0.052f * h, 0.50f * h, 0.026f * h, 0.024f * h) * front); // pockets
    c = Worn(c, p);
    // The shawl: a band over the top of the chest in front, a point down the middle of the back.
    const float back = Smooth(-0.3f, 0.4f, normal.z);
    const float frontLine = 0.722f * h + 0.45f * std::fabs(p.x);
    const float backLine = 0.615f * h + 1.25f * std::fabs(p.x);
    // Blending the two edges by the normal keeps the shawl unbroken over the shoulders. At x = 0
    // the edge is 0.722h in front and 0.615h behind; with normal.z 0.05, back is 0.5 and the edge
    // is 0.6685h.
    c = ShawlOver(c, p, p.y - (frontLine + (backLine - frontLine) * back));
    // The brooch where the shawl's ends cross.
    const float brooch = Ellipse(p.x, p.y, 0, 0.742f * h, 0.011f * h, 0.011f * h) * front;
    // Must follow the shawl, which covers this height and would hide it.
    c = Mix(c, ColourFromRgb(0xB89048), brooch);
    c = Mix(c, ColourFromRgb(0x8A2A2A), Ellipse(p.x, p.y, 0, 0.742f * h, 0.005f * h, 0.005f * h) * front);
    return c;
}

// The shawl's knit where above is positive (world units above its edge), with a dark fringe
// along the edge.
Colour Wardrobe::ShawlOver(Colour under, const Vec3& p, float above) const
{
    const float h = style_.height;
    // The edge is softened over 0.4 units either way. Below that the colour underneath is returned
    // untouched.
    const float cover = Smooth(-0.4f, 0.4f, above);
    if (cover <= 0.0f) return under;
    const Colour wool = ColourFromRgb(style_.trimColour);
    const float knit =
        0.9f + 0.1f * Band(std::fmod(p.y + 100.0f, 0.9f), 0.45f, 0.25f) + 0.08f * (ValueNoise(p * 0.7f) - 0.5f);
    Colour shawl = Scale(wool, knit);
    // The fringe is centred 0.9 above the edge and spans 0.1 to 1.7, so it lies inside the shawl.
    shawl = Mix(shawl, Scale(wool, 0.6f), Band(above, 0.9f, 0.8f));       // the fringe
    shawl = Mix(shawl, Scale(wool, 0.8f), Band(above, 0.035f * h, 0.4f)); // a knitted stripe
    return Mix(under, shawl, cover);
}

// Cuts the sleeve by height alone, which works because the arms hang down in the bind pose.
Colour Wardrobe::ArmColour(const std::string& name, const Vec3& p, const Vec3& normal) const
{
    const Colour skin = ColourFromRgb(style_.skinColour);
    if (StartsWith(name, "Hand")) return skin;
    // The bone name's last letter is its side, L or R, so UpperArmL looks up LowerArmL and HandL.
    // Both must exist in the skeleton.
    const int lowerArm = skeleton_.Find("LowerArm" + name.substr(name.size() - 1));
    const int hand = skeleton_.Find("Hand" + name.substr(name.size() - 1));
    const float wristY = skeleton_[hand].joint.y;
    const float elbowY = skeleton_[lowerArm].joint.y;
    Colour cloth = ColourFromRgb(style_.clothColour);
    if (style_.outfit == Outfit::Cardigan) cloth = Worn(cloth, p);
    cloth = Scale(cloth, folds_.Sleeve(name, p, normal));
    // Overalls end 35 percent of the way from wrist to elbow; other sleeves reach to 1.5 units
    // above the wrist joint.
    const float sleeveEnd =
        style_.outfit == Outfit::PrisonOveralls ? wristY + 0.35f * (elbowY - wristY) : wristY + 1.5f;
    Colour c = Mix(skin, cloth, Smooth(sleeveEnd - 0.6f, sleeveEnd + 0.6f, p.y));
    // Starts 0.7 above the sleeve's end, just past the 0.6 blend into skin, so the seam doesn't
    // darken the arm.
    c = Mix(c, Scale(cloth, 0.72f), Band(p.y, sleeveEnd + 1.6f, 0.9f)); // cuff seam
    if (style_.outfit == Outfit::Cardigan) {
        // The shawl hangs over the tops of the arms, lower at the back than the front.
        const float line = (0.735f + 0.02f * std::clamp(normal.z, -1.0f, 1.0f)) * style_.height;
        c = ShawlOver(c, p, p.y - line);
    }
    return c;
}

// Tries the shoe first, then a garment hanging over the leg, then stockings or trousers.
Colour Wardrobe::LegColour(const std::string& name, const Vec3& p, const Vec3& normal) const
{
    const float h = style_.height;
    // The height test gives the lowest part of the shin to the shoe too, so the ankle looks the
    // same whichever bone it belongs to. From 0.05h up it takes the plain leg colour.
    if (StartsWith(name, "Foot") || StartsWith(name, "Toes") || p.y < 0.06f * h) {
        Colour shoe = ColourFromRgb(style_.shoeColour);
        if (p.y < 0.006f * h) shoe = Scale(shoe, 0.55f);
        if (p.y > 0.05f * h) shoe = ColourFromRgb(style_.legColour);
        return shoe;
    }
    // The jacket's or coat's skirt over the thighs: its folds, but not its front's pockets.
    const Vec3 skirtNormal{normal.x, normal.y, std::fabs(normal.z)};
    // The half unit of slack lets points right at the hem still count as skirt.
    if (style_.outfit == Outfit::Cardigan && p.y >= Skirt::kHem * h - 0.5f) return TorsoColour(p, skirtNormal);
    if (style_.outfit == Outfit::LabCoat && p.y >= 0.37f * h) return TorsoColour(p, skirtNormal);
    // Stockings cling: no folds, but a sheen down the shin.
    if (style_.outfit == Outfit::Cardigan)
        return Scale(ColourFromRgb(style_.legColour), 0.9f + 0.2f * Smooth(0.2f, 0.9f, -normal.z));
    // Cardigan wearers have returned by now, so trousers are left for the overalls and the lab
    // coat.
    const Colour legs = Scale(ColourFromRgb(style_.legColour), folds_.Trousers(name, p, normal));
    Colour c = Mix(legs, Scale(legs, 0.72f), Band(p.y, 0.072f * h, 0.6f)); // hem
    // A seam down the outer side of each leg, fading in from 0.45h to full at 0.40h and below.
    if (style_.outfit == Outfit::PrisonOveralls)
        c = Mix(c, Scale(legs, 0.82f), Band(std::fabs(p.x), 0.085f * h, 0.3f) * Smooth(0.45f * h, 0.40f * h, p.y));
    return c;
}
