#include "PartMakers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using platform::Vec3;

namespace {

// The same numbers on every platform: the creature is part of a deterministic world.
class Dice {
public:
    explicit Dice(int seed)
        : state_(0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(seed))
    {}

    float Between(float lo, float hi)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    }

private:
    std::uint64_t state_;
};

// A blob's field pieces and the box they fill.
class Field {
public:
    struct Lump {
        Vec3 centre, radii;
    };

    void Ball(const Vec3& c, const Vec3& radii, float strength)
    {
        const float r = std::max({radii.x, radii.y, radii.z});
        lumps_.push_back({c, radii});
        body_ +=
            "  sphere { 0, 1, " + PovNum(strength) + " scale " + PovVec(radii) + " translate " + PovVec(c) + " }\n";
        Grow(c - Vec3{r, r, r}, c + Vec3{r, r, r});
    }

    void Limb(const Vec3& a, const Vec3& b, float radius, float strength)
    {
        body_ +=
            "  cylinder { " + PovVec(a) + ", " + PovVec(b) + ", " + PovNum(radius) + ", " + PovNum(strength) + " }\n";
        const Vec3 r{radius, radius, radius};
        Grow(Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r,
             Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r);
    }

    void Write(PartWriter& out, const std::string& slot) const
    {
        // Cut at the floor: the thing lies on the ground and goes on under it.
        out.Object("intersection { blob { threshold 0.5\n" + body_ + "  } plane { -y, 0.5 } }", lo_, hi_, slot);
    }

    const std::vector<Lump>& Lumps() const { return lumps_; }

private:
    void Grow(const Vec3& lo, const Vec3& hi)
    {
        lo_ = any_ ? Vec3{std::min(lo_.x, lo.x), std::min(lo_.y, lo.y), std::min(lo_.z, lo.z)} : lo;
        hi_ = any_ ? Vec3{std::max(hi_.x, hi.x), std::max(hi_.y, hi.y), std::max(hi_.z, hi.z)} : hi;
        any_ = true;
    }

    std::string body_;
    std::vector<Lump> lumps_;
    Vec3 lo_, hi_;
    bool any_ = false;
};

constexpr float kTurn = 6.2831853f;

// A feeler from the body out over the floor or up a wall: a chain of tapering limbs that bend
// as they go, with a swelling at each joint.
void Feeler(Field& field, Dice& dice, Vec3 at, float heading, float rise, float length, float thickness)
{
    const int joints = 7;
    float radius = thickness;
    for (int j = 0; j < joints; ++j) {
        heading += dice.Between(-0.35f, 0.35f);
        const float step = length / joints;
        Vec3 next = at + Vec3{std::cos(heading) * step, rise * step, std::sin(heading) * step};
        // Ones along the floor stay on it, as if pressed flat by their own weight.
        if (rise <= 0) next.y = std::max(radius * 0.35f, next.y);
        field.Limb(at, next, radius, 1.0f);
        if (j % 2 == 1) field.Ball(next, {radius * 1.5f, radius * 1.1f, radius * 1.5f}, 0.8f);
        at = next;
        radius *= 0.8f;
    }
}

} // namespace

// The thing in the deep mine: a heaped body of lobes and folds, its feelers spread over the
// floor and up the rock, pale pores that glow, and one old eye half shut in a fold. Built
// about its own middle on the floor; `size` is the body's radius, and the eye looks to -z.
void MakeCreature(const PartParams& p, PartWriter& out)
{
    const float s = p.Number("size", 180);
    const int feelers = p.Count("feelers", 8);
    const int climbing = p.Count("climbing", 2);
    const float reach = p.Number("reach", 2.2f);
    Dice dice(p.Count("seed", 1));
    out.Slot("glow", "pigment { rgb <0.5, 1, 0.6> } finish { ambient 0 diffuse 0.2 emission 0.9 }");
    out.Slot("inner", "pigment { rgb <0.08, 0.02, 0.03> } finish { specular 0.9 roughness 0.003 reflection 0.05 }");

    Field field;
    // The heap: a broad base, a hunched back, lobes round it that sag to the floor.
    field.Ball({0, 0.15f * s, 0}, {1.1f * s, 0.55f * s, 0.9f * s}, 1.0f);
    field.Ball({0.05f * s, 0.6f * s, 0.25f * s}, {0.65f * s, 0.6f * s, 0.6f * s}, 1.0f);
    const int lobes = 9;
    for (int i = 0; i < lobes; ++i) {
        const float a = kTurn * (static_cast<float>(i) + dice.Between(-0.3f, 0.3f)) / lobes;
        const float d = dice.Between(0.55f, 0.85f) * s, r = dice.Between(0.28f, 0.42f) * s;
        field.Ball({std::cos(a) * d, dice.Between(0.05f, 0.45f) * s, std::sin(a) * d * 0.8f},
                   {r, r * dice.Between(0.6f, 0.9f), r}, 0.9f);
    }
    // Folds on the back: ridges like the rings of something that grew in sleep.
    for (int i = 0; i < 5; ++i) {
        const float z = (-0.1f + 0.22f * i) * s, y = (0.85f - 0.08f * i) * s;
        field.Limb({-0.45f * s, y - 0.1f * s, z}, {0.5f * s, y - 0.12f * s, z + 0.05f * s}, 0.12f * s, 0.7f);
    }
    // The brow and cheek of the fold that holds the eye, at the front; the lid hangs low.
    const Vec3 eye{0.05f * s, 0.55f * s, -0.6f * s};
    const float eyeR = 0.11f * s;
    // Yellowed and threaded with red, lit a little from within.
    out.Slot("eye",
             "pigment { bozo turbulence 0.6 color_map { [0 rgb <0.55, 0.5, 0.2>] [0.7 rgb <0.4, 0.3, 0.12>] [1 "
             "rgb <0.5, 0.1, 0.05>] } scale " +
                 PovNum(0.25f * eyeR) + " } finish { specular 0.9 roughness 0.002 emission 0.12 }");
    field.Limb(eye + Vec3{-2.0f * eyeR, 1.15f * eyeR, -0.2f * eyeR},
               eye + Vec3{2.0f * eyeR, 0.95f * eyeR, -0.2f * eyeR}, 1.5f * eyeR, 1.0f);
    field.Limb(eye + Vec3{-1.8f * eyeR, -1.35f * eyeR, 0}, eye + Vec3{1.8f * eyeR, -1.25f * eyeR, 0}, 1.3f * eyeR,
               1.0f);
    for (int i = 0; i < feelers; ++i) {
        const float a =
            kTurn * (static_cast<float>(i) + 0.5f) / static_cast<float>(feelers) + dice.Between(-0.2f, 0.2f);
        const Vec3 root{std::cos(a) * 0.7f * s, 0.12f * s, std::sin(a) * 0.6f * s};
        Feeler(field, dice, root, a, i < climbing ? 0.9f : -0.05f, reach * s * dice.Between(0.7f, 1.1f), 0.13f * s);
    }
    field.Write(out, "main");

    // The eye: wet, yellowed, a slit of a pupil, under a lid that has not opened in an age.
    out.Sphere(eye, eyeR, "eye");
    out.Object("sphere { 0, 1 scale " + PovVec({0.12f * eyeR, 0.6f * eyeR, 0.3f * eyeR}) + " translate " +
                   PovVec(eye + Vec3{0, 0, -0.8f * eyeR}) + " }",
               eye - Vec3{0.2f * eyeR, 0.6f * eyeR, eyeR}, eye + Vec3{0.2f * eyeR, 0.6f * eyeR, 0}, "inner");
    // Pores on the lobes, facing out and up: some glow, some are only dark wet holes.
    int n = 0;
    for (const Field::Lump& lump : field.Lumps()) {
        if (lump.radii.y > 0.5f * s || lump.radii.x < 0.2f * s) continue;
        for (int k = 0; k < 3; ++k, ++n) {
            const float a = dice.Between(0, kTurn), up = dice.Between(0.3f, 1.1f);
            Vec3 dir{std::cos(a) * std::cos(up), std::sin(up), std::sin(a) * std::cos(up)};
            Vec3 at = lump.centre + Vec3{dir.x * lump.radii.x, dir.y * lump.radii.y, dir.z * lump.radii.z} * 0.62f;
            out.Sphere(at, s * dice.Between(0.012f, 0.024f), n % 3 ? "glow" : "inner");
        }
    }
}
