// Reads arbitrary bytes as a room file on top of the X reader, then asks every camera what the
// game asks of it when the player clicks: obstacles, regions, sight lines, routes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "gfx/Sprite.h"
#include "nav/PathSearch.h"
#include "nav/WalkPath.h"
#include "nav/WalkPlanner.h"
#include "nav/Waypoint.h"
#include "platform/headless/HeadlessPlatform.h"
#include "room/CameraView.h"
#include "room/Region.h"
#include "room/RoomData.h"
#include "room/RoomFileReader.h"
#include "sequence/CommandList.h"
#include "state/GameFlags.h"

namespace {

// Asks at 81 points, nine rows of nine, some of them outside a 1024 x 768 picture. At -32 the
// unsigned casts pass 4294967264, so the lookups also meet huge coordinates. Each sight line runs
// to the mirrored point: from (-32, -32) to (1055, 799).
void Probe(CameraView* camera)
{
    const WalkPlanner map(camera->Obstacles(), camera->Waypoints());
    Waypoint* previous = nullptr;
    for (std::int32_t y = -32; y <= 800; y += 104) {
        for (std::int32_t x = -32; x <= 1056; x += 136) {
            const Point2 p{static_cast<float>(x), static_cast<float>(y)};
            (void)map.FindObstacle(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            (void)camera->FindRegion(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            (void)map.LineBlocked(p, Point2{1023.0f - p.x, 767.0f - p.y});
            Waypoint* nearest = map.NearestVisibleWaypoint(p);
            if (previous != nullptr && nearest != nullptr) {
                WalkPath path;
                PathSearch(camera->Waypoints(), previous, nearest).Run(0, &path);
            }
            // Keeps the last waypoint found across points that see none, so the next search still
            // has a start. Start and goal can be the same waypoint.
            if (nearest != nullptr) previous = nearest;
        }
    }
    for (const auto& region : camera->Regions()) {
        for (const auto& list : region->ActionLists()) {
            // The cap ends the walk even if the nodes were linked in a ring.
            std::size_t steps = 0;
            for (const CommandNode* node = list->First(); node != nullptr && steps < 4096; node = node->Next())
                ++steps;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzinput::QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built once and shared by all inputs, while the room is read anew for each. The platform
    // comes first because the sprite takes its device, and statics are destroyed in reverse order.
    static platform::HeadlessPlatform platform;
    static Sprite sprite(&platform.Device());
    static GameFlags flags;
    const std::string& path = fuzzinput::WriteInput(data, size, "room.x");
    RoomFileReader reader;
    std::unique_ptr<RoomData> room = reader.Read(path, &flags, &platform.Device(), &sprite);
    if (room == nullptr) return 0;
    for (const auto& camera : room->Cameras())
        Probe(camera.get());
    return 0;
}
