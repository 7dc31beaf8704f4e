#pragma once

#include "core/GameConstants.h"
#include "platform/Math.h"

// The game's view of one camera, with the engine's own math, so pictures, screen places and
// the characters drawn later all agree: look-at view, vertical field of view pi/4, aspect 1.0
// stretched over the 1024 x 768 viewport, near 1, far 9000.
class CameraProjection {
public:
    static constexpr float kFieldOfView = platform::kPi / 4;
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 9000.0f;
    static constexpr int kWidth = game::kScreenWidth;
    static constexpr int kHeight = game::kScreenHeight;

    CameraProjection(const platform::Vec3& eye, const platform::Vec3& at, const platform::Vec3& up);

    // Screen pixels (x, y) and depth (z in 0..1; outside when the point is behind the eye).
    platform::Vec3 ToScreen(const platform::Vec3& world) const;
    // The floor point (y = 0) under a pixel, as the character finds it; false when the ray
    // through the pixel runs parallel to the floor or meets it behind the eye.
    bool ScreenToGround(float x, float y, platform::Vec3* ground) const;
    // Whether the point lies in front of the eye (beyond the near plane).
    bool InFront(const platform::Vec3& world) const;

    const platform::Matrix& View() const { return view_; }
    const platform::Matrix& Projection() const { return projection_; }
    // The camera's axes in world space: right, up and forward (unit vectors).
    platform::Vec3 Right() const;
    platform::Vec3 Up() const;
    platform::Vec3 Forward() const;
    const platform::Vec3& Eye() const { return eye_; }

private:
    platform::Vec3 eye_;
    platform::Matrix view_;
    platform::Matrix projection_;
    platform::Viewport viewport_;
};
