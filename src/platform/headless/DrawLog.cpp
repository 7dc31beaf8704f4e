/*
 * Finds a logged sprite's screen corner by applying its transform to position minus centre.
 */
#include "platform/headless/DrawLog.h"

namespace platform {

Vec2 SpriteDrawRecord::ScreenTopLeft() const
{
    Vec3 corner = TransformCoord(Vec3{position.x - centre.x, position.y - centre.y, 0.0f}, transform);
    return {corner.x, corner.y};
}

} // namespace platform
