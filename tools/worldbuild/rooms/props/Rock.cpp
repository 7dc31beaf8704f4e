#include "PartMakers.h"

#include <algorithm>
#include <string>

using platform::Vec3;

std::string RockLump(const Vec3& size, float seed, float rough)
{
    const std::string s = PovVec(size * 0.5f);
    const std::string k = PovNum(seed * 7.31f);
    // Distance-like field of the unit ball in the scaled frame, dented by two octaves of noise.
    return "isosurface { function { sqrt(x*x + y*y + z*z) - 1 + " + PovNum(rough) + " * (f_noise3d(x * 2.1 + " + k +
           ", y * 2.1, z * 2.1) - 0.5) + " + PovNum(rough * 0.45f) + " * (f_noise3d(x * 5.3, y * 5.3 + " + k +
           ", z * 5.3) - 0.5) } contained_by { sphere { 0, 1.3 } } max_gradient 3 accuracy 0.01 "
           "scale " +
           s + " }";
}

// A rock standing on y = 0, centred on x = z = 0, sunk a fifth into the ground.
void MakeBoulder(const PartParams& p, PartWriter& out)
{
    const Vec3 size = p.Vector("size", {24, 16, 20});
    const float seed = p.Number("seed", 1), rough = p.Number("rough", 0.5f);
    const float sink = size.y * 0.2f;
    out.Object(RockLump(size, seed, rough) + " translate <0, " + PovNum(size.y * 0.5f - sink) + ", 0>",
               {-size.x * 0.65f, -size.y * 0.35f, -size.z * 0.65f},
               {size.x * 0.65f, size.y * 0.8f + size.y * 0.15f, size.z * 0.65f});
}

// Rubble: `count` rocks of falling size heaped about the origin over `spread`, from one seed.
void MakeRubble(const PartParams& p, PartWriter& out)
{
    const int count = std::clamp(p.Count("count", 7), 1, 40);
    const float spread = p.Number("spread", 40), size = p.Number("size", 14), seed = p.Number("seed", 1);
    std::uint32_t state = static_cast<std::uint32_t>(seed * 977) * 2654435761u + 12345u;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float k = 1.0f - 0.7f * static_cast<float>(i) / static_cast<float>(count);
        const Vec3 s{size * k * (0.8f + 0.5f * next()), size * k * (0.5f + 0.4f * next()),
                     size * k * (0.8f + 0.5f * next())};
        const Vec3 at{(next() - 0.5f) * spread * (1.2f - k), 0, (next() - 0.5f) * spread * 0.6f * (1.2f - k)};
        const float sink = s.y * 0.2f, reach = 0.7f * std::max(s.x, s.z);
        out.Object(RockLump(s, seed * 13 + static_cast<float>(i), 0.55f) + " rotate <0, " + PovNum(next() * 360) +
                       ", 0> translate " + PovVec(at + Vec3{0, s.y * 0.5f - sink, 0}),
                   at - Vec3{reach, s.y * 0.35f, reach}, at + Vec3{reach, s.y * 0.95f, reach});
    }
}
