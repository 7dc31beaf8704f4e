/*
 * Converts between world positions and picture pixels for one fixed camera. The constructor builds
 * the view, projection and viewport once, and the other methods only read them.
 */
#include "rooms/CameraProjection.h"

using platform::Vec3;

CameraProjection::CameraProjection(const Vec3& eye, const Vec3& at, const Vec3& up)
    : eye_(eye),
      view_(platform::MatrixLookAtLH(eye, at, up)),
      projection_(platform::MatrixPerspectiveFovLH(kFieldOfView, 1.0f, kNear, kFar))
{
    viewport_.width = kWidth;
    viewport_.height = kHeight;
}

Vec3 CameraProjection::ToScreen(const Vec3& world) const
{
    return platform::Project(world, viewport_, projection_, view_, platform::Matrix::Identity());
}

bool CameraProjection::ScreenToGround(float x, float y, Vec3* ground) const
{
    platform::Matrix identity = platform::Matrix::Identity();
    // Depths 0 and 1 give the two ends of the line of sight through the pixel, which is then cut
    // with the plane y = 0.
    Vec3 nearPoint = platform::Unproject({x, y, 0}, viewport_, projection_, view_, identity);
    Vec3 farPoint = platform::Unproject({x, y, 1}, viewport_, projection_, view_, identity);
    platform::Plane floor = platform::PlaneFromPoints({-1, 0, 0}, {1, 0, 0}, {0.5f, 0, 1});
    Vec3 hit;
    if (!platform::PlaneIntersectLine(floor, nearPoint, farPoint, &hit)) return false;
    // The line through a pixel above the horizon can meet the floor behind the eye; such a hit is
    // refused and *ground stays unwritten.
    if (platform::Dot(hit - eye_, Forward()) <= kNear) return false;
    *ground = hit;
    return true;
}

// Ask this before relying on ToScreen, because a point behind the eye can still project to
// plausible coordinates.
bool CameraProjection::InFront(const Vec3& world) const
{
    return platform::Dot(world - eye_, Forward()) > kNear;
}

Vec3 CameraProjection::Right() const
{
    // The camera's axes are the columns of the view matrix's rotation part, so no inverse is
    // needed.
    return {view_.m[0][0], view_.m[1][0], view_.m[2][0]};
}

Vec3 CameraProjection::Up() const
{
    return {view_.m[0][1], view_.m[1][1], view_.m[2][1]};
}

Vec3 CameraProjection::Forward() const
{
    return {view_.m[0][2], view_.m[1][2], view_.m[2][2]};
}
