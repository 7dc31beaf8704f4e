/*
 * Rasterises the mesh's triangles in texture space and fills every texel they cover with a lit
 * surface colour. Bake first works out openness per vertex, then blends position, normal and
 * openness at each texel centre, picks the nearest bone of the triangle's piece, and multiplies
 * the wardrobe's colour for it by Light. The image and a mask of painted texels then go to Dilate,
 * which has to run last because it fills what the triangles left empty. The shape and wardrobe are
 * held by reference and must outlive the baker.
 */
#include "characters/TextureBaker.h"

#include <algorithm>
#include <cmath>

using platform::Vec2;
using platform::Vec3;

namespace {

// Encodes linear light with a 2.2 gamma and full alpha: a channel of 0.5 becomes 0.73, stored as
// 186. Light can push a colour slightly above 1, so the clamp is what stops a channel from
// spilling into the next byte.
std::uint32_t Pack(const Colour& c)
{
    auto channel = [](float v) {
        const float srgb = std::pow(std::clamp(v, 0.0f, 1.0f), 1.0f / 2.2f);
        return static_cast<std::uint32_t>(std::lround(srgb * 255.0f));
    };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

} // namespace

TextureBaker::TextureBaker(const BodyShape& shape, const Wardrobe& wardrobe, int boneCount, float height)
    : shape_(shape),
      wardrobe_(wardrobe),
      boneCount_(boneCount),
      height_(height)
{}

// Only bones of the given piece compete, and on a tie the lower index wins. If no bone belongs to
// the piece, the result is bone 0.
int TextureBaker::NearestBone(const Vec3& p, int piece) const
{
    int best = 0;
    float bestDistance = 1e9f;
    for (int b = 0; b < boneCount_; ++b) {
        if (shape_.PieceOf(b) != piece) continue;
        const float d = shape_.BoneDistance(b, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    }
    return best;
}

float TextureBaker::VertexOpenness(const Vec3& p, const Vec3& n) const
{
    // Rays over the hemisphere, cosine weighted; a ray that meets the body near shuts out
    // more sky than one that meets it far away.
    constexpr int kRays = 40;
    const float reach = 0.16f * height_;
    // Turning by the golden angle while z falls in equal steps from 0.975 to -0.975 spreads the
    // directions evenly over a whole sphere. The weight test below then drops those that point
    // into the surface or graze it.
    const float golden = platform::kPi * (3.0f - std::sqrt(5.0f));
    float open = 0, total = 0;
    for (int i = 0; i < kRays; ++i) {
        const float z = 1.0f - (2.0f * static_cast<float>(i) + 1.0f) / static_cast<float>(kRays);
        const float r = std::sqrt(1.0f - z * z), a = golden * static_cast<float>(i);
        const Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        const float weight = platform::Dot(dir, n);
        if (weight <= 0.05f) continue;
        float t = 0.8f, blocked = 0;
        // Lifting the start off the surface keeps a ray from hitting its own vertex. Over flat
        // ground the first sample is at least 0.3 + 0.8 * 0.05 = 0.34 high, above the 0.15 that
        // counts as a hit.
        const Vec3 start = p + n * 0.3f;
        while (t < reach) {
            const float d = shape_.Distance(start + dir * t);
            if (d < 0.15f) {
                // A hit at a quarter of the reach blocks 0.75 of the ray, one near its end almost
                // nothing.
                blocked = 1.0f - t / reach;
                break;
            }
            // The field's distance is free space that can be skipped in one go; the minimum of 0.4
            // keeps rays that skim a surface from crawling.
            t += std::max(d, 0.4f);
        }
        open += weight * (1.0f - blocked);
        total += weight;
    }
    // Where another part of the body nearly touches (a limb against the body) it is darker still.
    float contact = 0, stepWeight = 0.5f;
    // Above an open flat surface the field at each step equals the step, so nothing is added.
    // Another surface nearby makes it smaller, and the shortfall counts with weights 0.5, 0.3,
    // 0.18 and 0.108.
    for (int i = 1; i <= 4; ++i) {
        const float step = 1.2f * static_cast<float>(i);
        contact += stepWeight * std::max(0.0f, step - shape_.Distance(p + n * step)) / step;
        stepWeight *= 0.6f;
    }
    // Light bounces in even there: a palm against the thigh is shaded, never black.
    return std::clamp(open / std::max(total, 1e-6f) - 0.5f * contact, 0.4f, 1.0f);
}

// Marching rays once per vertex lets Bake blend the results across a triangle instead of marching
// for every texel. The mesh needs one normal per position.
std::vector<float> TextureBaker::Openness(const CharacterMesh& mesh) const
{
    std::vector<float> open(mesh.positions.size());
    for (std::size_t v = 0; v < open.size(); ++v)
        open[v] = VertexOpenness(mesh.positions[v], mesh.normals[v]);
    return open;
}

float TextureBaker::Light(const Vec3& p, const Vec3& n, float openness) const
{
    // The exposure keeps the front of the body about as bright as it always was: the room's
    // light is measured for that.
    constexpr float kExposure = 0.80f;
    const Vec3 key = platform::Normalize(Vec3{-0.3f, 0.75f, -0.6f});
    // Ranges from 0.22 for a normal pointing straight down, through 0.58 for a level one, to 0.94
    // for straight up.
    const float sky = 0.22f + 0.72f * (0.5f + 0.5f * n.y);
    // Openness dims the key light only in part: at 0.4 it still keeps 0.3 + 0.28 = 0.58 of its
    // strength.
    const float direct = 0.45f * std::max(0.0f, platform::Dot(n, key)) * (0.3f + 0.7f * openness);
    // A viewer mostly sees a character from in front or behind: its flanks turn away.
    const float sides = 1.0f - 0.3f * n.x * n.x;
    const float heightFade = 0.78f + 0.22f * std::clamp(p.y / height_, 0.0f, 1.0f);
    return (sky * openness + direct) * sides * heightFade * kExposure;
}

ArgbImage TextureBaker::Bake(const CharacterMesh& mesh, int size) const
{
    ArgbImage image{size, size,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0)};
    std::vector<std::uint8_t> painted(image.pixels.size(), 0);
    const float s = static_cast<float>(size);
    const std::vector<float> openness = Openness(mesh);
    for (const auto& tri : mesh.triangles) {
        // Colours follow the bones of the triangle's own piece: the hip beside a hand stays cloth.
        const int piece = shape_.PieceOf(mesh.part[tri[0]]);
        const Vec2 a{mesh.uvs[tri[0]].x * s, mesh.uvs[tri[0]].y * s};
        const Vec2 b{mesh.uvs[tri[1]].x * s, mesh.uvs[tri[1]].y * s};
        const Vec2 c{mesh.uvs[tri[2]].x * s, mesh.uvs[tri[2]].y * s};
        // Twice the signed area. The weights below are divided by it, so its sign cancels and
        // triangles of either winding fill alike; near-zero areas are skipped before that
        // division.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                // A small tolerance closes the hairline cracks between neighbouring triangles.
                const float tolerance = -0.02f;
                if (w0 < tolerance || w1 < tolerance || w2 < tolerance) continue;
                const std::size_t index =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
                // The first triangle to reach a texel keeps it, so the overlap allowed by the
                // tolerance does not repaint a neighbour's edge.
                if (painted[index]) continue;
                const Vec3 p = mesh.positions[tri[0]] * w0 + mesh.positions[tri[1]] * w1 + mesh.positions[tri[2]] * w2;
                const Vec3 n = platform::Normalize(mesh.normals[tri[0]] * w0 + mesh.normals[tri[1]] * w1 +
                                                   mesh.normals[tri[2]] * w2);
                const float open = openness[tri[0]] * w0 + openness[tri[1]] * w1 + openness[tri[2]] * w2;
                const Colour albedo = wardrobe_.Albedo(NearestBone(p, piece), p, n);
                image.pixels[index] = Pack(Scale(albedo, Light(p, n, open)));
                painted[index] = 1;
            }
    }
    Dilate(image, painted);
    return image;
}

// Grows the painted area by one texel per pass, for at most twelve passes, giving each new texel
// the average of its painted neighbours among the surrounding eight. The mask is changed along
// with the image.
void TextureBaker::Dilate(ArgbImage& image, std::vector<std::uint8_t>& painted)
{
    const int w = image.width, h = image.height;
    for (int pass = 0; pass < 12; ++pass) {
        // New texels are marked in a copy, so this pass reads only colours from earlier passes.
        // Marking them in place would smear colour along the scan direction.
        std::vector<std::uint8_t> next = painted;
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * w + x);
                if (painted[i]) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny * w + nx);
                        if (!painted[j]) continue;
                        const std::uint32_t c = image.pixels[j];
                        r += (c >> 16) & 0xFF;
                        g += (c >> 8) & 0xFF;
                        b += c & 0xFF;
                        ++n;
                    }
                if (n == 0) continue;
                image.pixels[i] = 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
                next[i] = 1;
                changed = true;
            }
        painted.swap(next);
        if (!changed) break;
    }
    // Texels still out of reach after the last pass get an opaque grey, which leaves no pixel at
    // its initial zero.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (!painted[i]) image.pixels[i] = 0xFF404040u;
}
