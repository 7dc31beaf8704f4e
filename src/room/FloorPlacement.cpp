/*
 * Checks a wished screen point against the camera's floor and swaps it for the nearest floor pixel
 * when the player cannot stand there. A planner made from the camera's obstacles and waypoints and
 * a test of what the camera can see go to NearestFloorPixel together. A result equal to the asked
 * point means nothing had to change, and then nothing is logged.
 */
#include "room/FloorPlacement.h"

#include <cmath>
#include <cstdio>

#include "model/Character.h"
#include "nav/FloorSearch.h"
#include "nav/WalkPlanner.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "room/CameraView.h"
#include "room/RoomRecords.h"

namespace {

// The projection's near and far planes: floor beyond them is not drawn, nor is he.
constexpr float kNearest = 1.0f;
constexpr float kFarthest = 9000.0f;

// Converting NaN or an infinity to an integer is undefined, so such points are shown as question
// marks. Other coordinates lose their fraction: 12.9 is shown as 12.
std::string Shown(const Point2& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "(?, ?)";
    char text[64];
    std::snprintf(text, sizeof text, "(%lld, %lld)", static_cast<long long>(p.x), static_cast<long long>(p.y));
    return text;
}

// The pixel's ray meets the floor in front of the camera, within what it draws: above the
// horizon it meets it behind the eye.
FloorTest SeenFloor(const CameraView& camera, const Character& player)
{
    const CameraRecord& record = *camera.Record();
    const platform::Vec3 eye{record.eyeX, record.eyeY, record.eyeZ};
    const platform::Vec3 ahead = platform::Normalize(platform::Vec3{record.atX, record.atY, record.atZ} - eye);
    return [&player, eye, ahead](const Point2& pixel) {
        // Starting at the eye makes the depth 0, which fails the test, should ScreenToGround leave
        // the point untouched.
        platform::Vec3 ground = eye;
        player.ScreenToGround(&ground, pixel.x, pixel.y);
        // Measured along the viewing direction, as the near and far planes are, not as the
        // straight distance to the point.
        const float depth = platform::Dot(ground - eye, ahead);
        return std::isfinite(depth) && depth > kNearest && depth < kFarthest;
    };
}

} // namespace

Point2 PlaceOnFloor(const CameraView& camera, const Character& player, const Point2& asked, const std::string& room)
{
    if (camera.IsNoPlayer()) return asked;
    const WalkPlanner planner(camera.Obstacles(), camera.Waypoints());
    const std::optional<Point2> spot = NearestFloorPixel(planner, SeenFloor(camera, player), asked);
    if (spot && *spot == asked) return asked;
    const std::string where = room + " camera " + std::to_string(camera.Record()->cameraId);
    if (!spot) {
        platform::LogFileError(where, "shows no floor to put the player on; he stays at " + Shown(asked));
        return asked;
    }
    platform::LogFileError(where, "the player's place " + Shown(asked) + " is off the floor; he stands at the " +
                                      "nearest floor point " + Shown(*spot));
    return *spot;
}
