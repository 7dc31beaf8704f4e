#include "rooms/RockShape.h"

#include <cmath>
#include <cstdint>

#include "rooms/props/Part.h"
#include "rooms/props/PartMakers.h"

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

private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::string RockShape(const Vec3& centre, float radius)
{
    // Inside the ball of `radius` whichever way the lump turns: its noise reaches 1.3 of its
    // half-size, and the widest half-size is 0.75 of the radius.
    Dice dice(centre, radius);
    const Vec3 size = Vec3{dice.Between(1.3f, 1.5f), dice.Between(0.9f, 1.2f), dice.Between(1.2f, 1.44f)} * radius;
    return "object { " + RockLump(size, dice.Between(0, 50), 0.55f) + " rotate <0, " + PovNum(dice.Between(0, 360)) +
           ", 0> translate " + PovVec(centre);
}
