#include "RockShape.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "PovScene.h"

using platform::Vec3;

namespace {

// A small generator of its own: the same numbers on every library and platform.
class Dice {
public:
    explicit Dice(const Vec3& centre, float radius)
    {
        for (float v : {centre.x, centre.y, centre.z, radius})
            state_ = (state_ ^ static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 16)))) *
                     0x100000001b3ULL;
    }

    float Between(float lo, float hi)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    }

    Vec3 Direction()
    {
        float y = Between(-1, 1), a = Between(0, 6.2831853f), r = std::sqrt(1 - y * y);
        return {r * std::cos(a), y, r * std::sin(a)};
    }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

std::string Num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", static_cast<double>(v));
    return text;
}

// One chipped lump of the given size about the origin; `cuts` planes take off its curve.
std::string Lump(Dice& dice, float radius, int cuts)
{
    Vec3 stretch{dice.Between(0.8f, 1), dice.Between(0.6f, 0.85f), dice.Between(0.8f, 1)};
    std::string out = "intersection { sphere { 0, 1 scale " + PovScene::Vector(stretch * radius) + " }";
    for (int i = 0; i < cuts; ++i) {
        Vec3 n = dice.Direction();
        // A face cuts deeper on the sides than on top, so the rocks sit rather than balance.
        float depth = dice.Between(0.62f, 0.88f) * radius * (n.y > 0.5f ? 0.85f : 1);
        out += " plane { " + PovScene::Vector(n) + ", " + Num(depth) + " }";
    }
    return out + " rotate <" + Num(dice.Between(-20, 20)) + ", " + Num(dice.Between(0, 360)) + ", " +
           Num(dice.Between(-20, 20)) + "> }";
}

} // namespace

std::string RockShape(const Vec3& centre, float radius)
{
    Dice dice(centre, radius);
    std::string out = "union { " + Lump(dice, radius, 9);
    // The second lump stays inside the ball: 0.4 off centre, 0.55 in size.
    Vec3 side = dice.Direction();
    side.y *= 0.4f;
    side = Normalize(side) * (0.4f * radius);
    out += " object { " + Lump(dice, 0.55f * radius, 7) + " translate " + PovScene::Vector(side) + " }";
    return out + " translate " + PovScene::Vector(centre);
}
