/*
 * Turns cursor input into region scripts and walks for one camera. Update offers the input to the
 * region under the cursor first, and plans a walk only if no region took the click and the cursor
 * is neutral. Each request builds a fresh planner from the camera's obstacles and waypoints.
 */
#include "room/WalkMap.h"

#include "core/GameConstants.h"
#include "input/Cursor.h"
#include "model/Character.h"
#include "nav/WalkPath.h"
#include "room/CameraView.h"
#include "room/Region.h"
#include "sequence/CommandList.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"

WalkMap::WalkMap(const GameServices& services, CameraView& camera, SequencePlayer& sequencePlayer)
    : host_(services.host),
      camera_(camera),
      character_(services.player),
      cursor_(services.cursor),
      sequencePlayer_(sequencePlayer)
{}

WalkPlanner WalkMap::Planner() const
{
    return WalkPlanner(camera_.Obstacles(), camera_.Waypoints());
}

void WalkMap::Update()
{
    if ((cursor_.HasMoved() || cursor_.ButtonsChanged()) && HandleRegionUnderCursor()) return;
    if (camera_.IsNoPlayer()) return;
    if (cursor_.GetKind() != game::kNeutralCursorKind) return;
    // Requires a button change as well, so merely holding button 0 plans no new walk.
    if (!cursor_.ButtonsChanged() || !cursor_.IsButtonDown(0)) return;
    RequestPath(cursor_.GetX(), cursor_.GetY());
}

bool WalkMap::HandleRegionUnderCursor()
{
    Region* region =
        camera_.FindRegion(static_cast<std::uint32_t>(cursor_.GetX()), static_cast<std::uint32_t>(cursor_.GetY()));
    // Kinds from kFirstItemCursorKind up keep their look over regions, yet a click still runs the
    // region's list.
    const bool hoverChangesCursor = cursor_.GetKind() < game::kFirstItemCursorKind;
    if (region == nullptr) {
        if (hoverChangesCursor) host_.SetCursorKind(game::kNeutralCursorKind);
        return false;
    }
    if (hoverChangesCursor) host_.SetCursorKind(static_cast<std::int32_t>(region->Record()->cursorKind));
    if (!cursor_.IsButtonDown(0)) return false;
    character_.Stop();
    RunRegion(*region);
    // Taken even when no list is enabled, so Update does not also walk there.
    return true;
}

void WalkMap::RunRegion(const Region& region)
{
    CommandList* list = region.FirstEnabledActionList();
    if (list != nullptr) sequencePlayer_.Play(list);
}

bool WalkMap::RequestPath(std::int32_t x, std::int32_t y)
{
    Point2 start;
    character_.GetScreenPosition(&start);
    // The callback lets the planner see where a pixel lands after projection to the ground and
    // back.
    std::unique_ptr<WalkPath> path =
        Planner().Plan(start, x, y, [this](const Point2& pixel) { return FloorRoundTrip(pixel); });
    if (path->Count() < 1) return false;
    character_.FollowPath(std::move(path));
    return true;
}

Point2 WalkMap::FloorRoundTrip(const Point2& pixel) const
{
    platform::Vec3 ground;
    character_.ScreenToGround(&ground, pixel.x, pixel.y);
    Point2 back;
    character_.WorldToScreen(&back, ground.x, ground.y, ground.z);
    return back;
}
