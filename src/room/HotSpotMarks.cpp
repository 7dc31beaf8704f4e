/*
 * Marks a camera's hot spots with small rings generated in memory. Collect turns enabled regions
 * and script areas into centre points with a kind, and Draw picks the ring and colour for each
 * kind. The two textures are made at the first draw that has marks and are kept for later ones.
 * White ring pixels take on the draw colour, so one image could serve several colours.
 */
#include "room/HotSpotMarks.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstants.h"
#include "gfx/ArgbImage.h"
#include "gfx/Sprite.h"
#include "platform/Math.h"
#include "room/CameraView.h"
#include "room/Region.h"

namespace {

constexpr std::uint32_t kOutline = 0xE0101010u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A white ring (modulated by the draw colour) inside a dark outline, so it reads over a lit
// wall and a dark floor alike; exits get a dot in the middle as well as their colour.
platform::DecodedImage RingImage(bool withDot)
{
    constexpr int size = HotSpotMarks::kSize;
    // (21 - 1) / 2 = 10, so the outline's outer radius of 10 just reaches the image border without
    // being cut off.
    constexpr float centre = (size - 1) / 2.0f;
    std::vector<std::uint32_t> argb(size * size, 0u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            std::uint32_t& pixel = argb[static_cast<std::size_t>(y * size + x)];
            // Distances from the centre decide the pixel: (17, 10) lies 7 away and is white, (15,
            // 10) lies 5 away and is outline, and a corner, about 14 away, stays transparent. The
            // centre pixel is white only with the dot.
            if (d >= 6.5f && d <= 8.5f)
                pixel = kWhite;
            else if ((d >= 5.0f && d < 6.5f) || (d > 8.5f && d <= 10.0f))
                pixel = kOutline;
            else if (withDot && d <= 2.0f)
                pixel = kWhite;
            else if (withDot && d <= 3.5f)
                pixel = kOutline;
        }
    }
    return ArgbImage(size, size, argb);
}

bool IsExitCursor(std::uint32_t kind)
{
    // Both ends of the range count as exits.
    return kind >= game::kFirstExitCursorKind && kind <= game::kLastExitCursorKind;
}

} // namespace

HotSpotMarks::HotSpotMarks(platform::RenderDevice& device)
    : device_(device)
{}

HotSpotMarks::~HotSpotMarks() = default;

std::vector<HotSpotMarks::Mark> HotSpotMarks::Collect(const CameraView* camera, const HotAreas& scriptAreas)
{
    std::vector<Mark> marks;
    if (camera != nullptr) {
        for (const auto& region : camera->Regions()) {
            const RegionRecord& r = *region->Record();
            // The mark is the one left by the last UpdateRegions; the flags are not looked at
            // here.
            if (!region->IsEnabled()) continue;
            // Whole-number division drops the half: edges 10 and 21 give 15.
            marks.push_back({static_cast<std::int32_t>((r.left + r.right) / 2),
                             static_cast<std::int32_t>((r.top + r.bottom) / 2),
                             IsExitCursor(r.cursorKind) ? HotArea::Kind::Exit : HotArea::Kind::Thing});
        }
    }
    for (const HotArea& area : scriptAreas)
        marks.push_back({(area.rect.left + area.rect.right) / 2, (area.rect.top + area.rect.bottom) / 2, area.kind});
    return marks;
}

const platform::DeviceTexture* HotSpotMarks::TextureFor(HotArea::Kind kind) const
{
    return kind == HotArea::Kind::Exit ? exitRing_.get() : ring_.get();
}

void HotSpotMarks::Draw(Sprite& sprite, const std::vector<Mark>& marks)
{
    if (sprite.Interface() == nullptr || marks.empty()) return;
    // A texture that could not be created stays null and is tried again at the next draw; until
    // both exist, no marks are drawn at all.
    if (!ring_) ring_ = device_.CreateTexture(RingImage(false), nullptr);
    if (!exitRing_) exitRing_ = device_.CreateTexture(RingImage(true), nullptr);
    if (!ring_ || !exitRing_) return;
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device_.SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
    device_.SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
    platform::SpriteRenderer* renderer = sprite.Interface();
    renderer->Begin(0);
    // With the identity transform, mark positions are used as they are, whatever transform was set
    // on the renderer earlier.
    renderer->SetTransform(platform::Matrix::Identity());
    const platform::Vec3 centre{(kSize - 1) / 2.0f, (kSize - 1) / 2.0f, 0.0f};
    for (const Mark& mark : marks) {
        const platform::Vec3 position{static_cast<float>(mark.x), static_cast<float>(mark.y), 0.0f};
        renderer->Draw(TextureFor(mark.kind), nullptr, &centre, &position,
                       mark.kind == HotArea::Kind::Exit ? kExitColour : kThingColour);
    }
    renderer->End();
    // Blending is left off afterwards, not put back to what it was before the call.
    device_.SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
}
