/*
 * Estimates the light falling on a character from the colours of a rendered picture. The
 * constructor picks a spot on the floor where the player is likely to stand; Measure projects a
 * character-sized column there, averages the pixels it covers and packs the result as 0xRRGGBB.
 * The picture must come from the same camera.
 */
#include "rooms/LightProbe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCharacterHeight = 65, kCharacterRadius = 9; // world units

bool OnScreen(const platform::Vec3& s)
{
    return s.x >= 0 && s.y >= 0 && s.x < CameraProjection::kWidth && s.y < CameraProjection::kHeight;
}

} // namespace

LightProbe::LightProbe(const RoomSource& room, const CameraSource& camera)
    : projection_(camera.eye, camera.at, camera.up),
      height_(kCharacterHeight / room.scale),
      radius_(kCharacterRadius / room.scale)
{
    // Where the player walks in this camera: the waypoints it sees, or the floor under the
    // lower middle of the picture.
    platform::Vec3 sum;
    int count = 0;
    for (const RoomWaypoint& w : room.waypoints) {
        const platform::Vec3 p{w.x, 0, w.z};
        if (projection_.InFront(p) && OnScreen(projection_.ToScreen(p))) {
            sum = sum + p;
            ++count;
        }
    }
    if (count > 0)
        place_ = sum * (1.0f / static_cast<float>(count));
    else if (!projection_.ScreenToGround(CameraProjection::kWidth / 2.0f, CameraProjection::kHeight * 0.8f, &place_))
        place_ = camera.at;
    // Puts the spot on the floor even when it falls back to the camera's target, which may lie
    // higher.
    place_.y = 0;
}

bool LightProbe::Measure(const Canvas& picture, std::uint32_t* light) const
{
    const platform::Vec3 foot = projection_.ToScreen(place_);
    const platform::Vec3 head = projection_.ToScreen(place_ + platform::Vec3{0, height_, 0});
    const platform::Vec3 side = projection_.ToScreen(place_ + projection_.Right() * radius_);
    if (!projection_.InFront(place_)) return false;
    // Only 60 percent of the projected radius is used, which keeps the rim and the backdrop behind
    // it out of the average.
    const float half = std::abs(side.x - foot.x) * 0.6f;
    double sum[3] = {0, 0, 0};
    int count = 0;
    // The column's face towards the camera, without its rim and its very top and bottom.
    const int top = std::max(0, static_cast<int>(head.y + 0.1f * (foot.y - head.y)));
    // With the head at row 200 and the foot at row 400, rows 220 to 390 are read.
    const int bottom = std::min(picture.Height() - 1, static_cast<int>(foot.y - 0.05f * (foot.y - head.y)));
    for (int y = top; y <= bottom; ++y) {
        // t runs from 0 at the head to 1 at the foot, so the strip follows a column that leans on
        // screen.
        const float t = (static_cast<float>(y) - head.y) / std::max(1.0f, foot.y - head.y);
        const float cx = head.x + (foot.x - head.x) * t;
        for (int x = std::max(0, static_cast<int>(cx - half));
             x <= std::min(picture.Width() - 1, static_cast<int>(cx + half)); ++x) {
            const std::uint32_t p = picture.At(x, y);
            sum[0] += p >> 16 & 0xFF;
            sum[1] += p >> 8 & 0xFF;
            sum[2] += p & 0xFF;
            ++count;
        }
    }
    // Nothing was read when the column lies outside the picture; *light is then left as it was.
    if (count == 0) return false;
    *light = 0;
    for (int c = 0; c < 3; ++c) {
        // A channel averaging kFullLight becomes 255. Brighter ones are cut to 255 and dark ones
        // raised to kLeast.
        const double level = sum[c] / count / kFullLight * 255.0;
        const auto v = static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(level)), kLeast, 255));
        *light |= v << (16 - 8 * c);
    }
    return true;
}
