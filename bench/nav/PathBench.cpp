// Path requests on a busy camera: 60 waypoints, 30 obstacles. A click must never cost a frame.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "input/Cursor.h"
#include "model/Character.h"
#include "nav/PathSearch.h"
#include "nav/WalkPath.h"
#include "platform/headless/HeadlessPlatform.h"
#include "room/TestCamera.h"
#include "room/WalkMap.h"

namespace {

// The scene is built once per benchmark, outside the timed loop, so the 1770 line tests that link
// the waypoints are not measured. Building goes in order: view and projection first, then
// obstacles, waypoints, links and the start point.
struct BusyCamera {
    BusyCamera()
        : cursor(&platform.Device(), &platform, true),
          character(&platform.Device(), nullptr),
          map(camera.view, character, cursor, nullptr, nullptr)
    {
        auto& device = platform.Device();
        device.SetTransform(platform::TransformKind::View,
                            platform::MatrixLookAtLH({0, 700, -900}, {0, 0, 0}, {0, 1, 0}));
        device.SetTransform(platform::TransformKind::Projection,
                            platform::MatrixPerspectiveFovLH(platform::kPi / 4.0f, 1.0f, 1.0f, 9000.0f));
        // Five rows of six pillars; waypoints in the corridors between them.
        for (std::uint32_t row = 0; row < 5; ++row)
            for (std::uint32_t column = 0; column < 6; ++column)
                camera.AddObstacle(60 + column * 160, 300 + row * 90, 140 + column * 160, 350 + row * 90);
        std::uint32_t id = 0;
        // Rows at y 280, 370 and so on to 730 run 20 pixels clear of the pillars: the first two
        // pillar rows end at 350 and begin at 390, with waypoints at 370 between them.
        for (std::uint32_t row = 0; row < 6; ++row)
            for (std::uint32_t column = 0; column < 10; ++column)
                waypoints.push_back(camera.AddWaypoint(id++, 20 + column * 105, 280 + row * 90));
        // Each pair is tested once, as b starts after a, and LinkBoth covers both directions. The
        // obstacles must already be in place, or no line would be found blocked.
        for (std::size_t a = 0; a < waypoints.size(); ++a)
            for (std::size_t b = a + 1; b < waypoints.size(); ++b)
                if (map.Planner().LineBlocked(waypoints[a]->Position(), waypoints[b]->Position()) == nullptr)
                    camera.LinkBoth(waypoints[a], waypoints[b]);
        camera.view.ResolveLinks();
        character.ScreenToGround(&start, 30, 740);
    }

    // Members are constructed in this order, whatever the initialiser list says: the platform must
    // precede the cursor and character that take its device, and the map comes after all it is
    // given.
    platform::HeadlessPlatform platform;
    TestCamera camera;
    Cursor cursor;
    Character character;
    WalkMap map;
    std::vector<Waypoint*> waypoints;
    platform::Vec3 start;
};

void RequestPathAcrossTheRoom(benchmark::State& state)
{
    BusyCamera room;
    // Four of these miss the pillars' interiors; {100, 320} falls within the first one, which
    // spans 60 to 140 by 300 to 350. The time reported averages over the mix.
    const int targets[][2] = {{1000, 300}, {990, 600}, {520, 330}, {100, 320}, {700, 700}};
    std::size_t i = 0;
    for (auto _ : state) {
        // Put back before every request, so that each path begins at the same place.
        room.character.SetPosition(room.start.x, 0.0f, room.start.z);
        const int* t = targets[i++ % 5];
        benchmark::DoNotOptimize(room.map.RequestPath(t[0], t[1]));
    }
}
BENCHMARK(RequestPathAcrossTheRoom)->Unit(benchmark::kMicrosecond);

// The click lands inside a pillar: the nearest free pixel around it is searched first.
void RequestPathIntoAnObstacle(benchmark::State& state)
{
    BusyCamera room;
    for (auto _ : state) {
        room.character.SetPosition(room.start.x, 0.0f, room.start.z);
        benchmark::DoNotOptimize(room.map.RequestPath(900, 480));
    }
}
BENCHMARK(RequestPathIntoAnObstacle)->Unit(benchmark::kMicrosecond);

// The peer: the waypoint search alone between the two far corners.
void SearchOnly(benchmark::State& state)
{
    BusyCamera room;
    for (auto _ : state) {
        // A new path each time, so nothing carries over from the previous search.
        WalkPath path;
        PathSearch(room.camera.view.Waypoints(), room.waypoints.front(), room.waypoints.back()).Run(1, &path);
        benchmark::DoNotOptimize(path.Count());
    }
}
BENCHMARK(SearchOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
