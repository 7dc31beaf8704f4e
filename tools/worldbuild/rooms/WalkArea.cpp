/*
 * Works out, for one camera, which parts of the screen the player cannot walk on, and places the
 * room's waypoints in that picture. The constructor runs Build once, which samples the floor under
 * a grid of screen cells, joins blocked cells into rectangles and adds the camera's own. IsFree,
 * LineBlocked and Waypoints then only read that list.
 */
#include "rooms/WalkArea.h"

#include <algorithm>
#include <cmath>

#include "rooms/PropBounds.h"

namespace {

// Counts the edges to the right of the point; an odd count means inside. In a square from 0 to 10,
// the point (5, 5) has only the side at x = 10 to its right, so `in` flips once. The first test
// also skips edges of constant z, which keeps zj - zi from being zero in the division.
bool InsidePolygon(const std::vector<std::array<float, 2>>& poly, float x, float z)
{
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        float xi = poly[i][0], zi = poly[i][1], xj = poly[j][0], zj = poly[j][1];
        if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) in = !in;
    }
    return in;
}

// The engine's segment test, values kept as floats the same way.
bool Intersect(float p1x, float p1y, float p2x, float p2y, float q1x, float q1y, float q2x, float q2y)
{
    if ((p1x == p2x && p1y == p2y) || (q1x == q2x && q1y == q2y)) return false;
    float rx = p2x - p1x, ry = p2y - p1y, ux = q2x - q1x, uy = q2y - q1y, wx = p1x - q1x, wy = p1y - q1y;
    float denominator = rx * uy - ry * ux;
    // Parallel segments never count as meeting, even when they lie on one line.
    if (denominator == 0) return false;
    // t is the place of the meeting point along p and s along q, from 0 to 1, so touching at an
    // end counts.
    float t = (ux * wy - uy * wx) / denominator;
    float s = (rx * wy - ry * wx) / denominator;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

} // namespace

WalkArea::WalkArea(const RoomSource& room, const CameraSource& camera)
    : room_(room),
      camera_(camera),
      projection_(camera.eye, camera.at, camera.up)
{
    Build();
}

bool WalkArea::WalkableGround(float x, float z) const
{
    if (room_.walkable.size() < 3 || !InsidePolygon(room_.walkable, x, z)) return false;
    for (const RoomProp& p : room_.props) {
        if (!p.obstacle) continue;
        // The box is aligned to the axes even for a turned prop. A box from x = 100 to 200 with
        // margin 20 blocks from 80 to 220, both included.
        Bounds b = PropBounds(p);
        if (x >= b.lo.x - p.margin && x <= b.hi.x + p.margin && z >= b.lo.z - p.margin && z <= b.hi.z + p.margin)
            return false;
    }
    return true;
}

void WalkArea::Build()
{
    const int columns = CameraProjection::kWidth / kCell, rows = CameraProjection::kHeight / kCell;
    struct Open {
        int x0, x1, y0;
    };
    std::vector<Open> open; // rectangles still growing downwards
    auto close = [&](const Open& o, int yEnd) {
        // Cell ranges exclude their end while the stored pixels include it: with cells of 8
        // pixels, x0 = 2 and x1 = 4 would give pixels 16 to 31.
        obstacles_.push_back({static_cast<std::uint32_t>(o.x0 * kCell), static_cast<std::uint32_t>(o.y0 * kCell),
                              static_cast<std::uint32_t>(std::min(o.x1 * kCell, CameraProjection::kWidth) - 1),
                              static_cast<std::uint32_t>(std::min(yEnd * kCell, CameraProjection::kHeight) - 1)});
    };
    for (int row = 0; row < rows; ++row) {
        std::vector<std::pair<int, int>> runs;
        for (int col = 0; col < columns; ++col) {
            platform::Vec3 ground;
            float sx = (col + 0.5f) * kCell, sy = (row + 0.5f) * kCell;
            // The order matters: ScreenToGround fills `ground` before WalkableGround reads it. A
            // camera without a player blocks every cell.
            bool blocked =
                camera_.noPlayer || !projection_.ScreenToGround(sx, sy, &ground) || !WalkableGround(ground.x, ground.z);
            if (!blocked) continue;
            if (!runs.empty() && runs.back().second == col)
                runs.back().second = col + 1;
            else
                runs.emplace_back(col, col + 1);
        }
        std::vector<Open> next;
        // A rectangle grows only if this row has a run of exactly the same columns. If columns 3
        // to 5 are blocked in rows 0 to 2 and 3 to 6 in row 3, the first closes at row 3 and a
        // wider one starts there.
        for (const Open& o : open) {
            auto same = std::find(runs.begin(), runs.end(), std::make_pair(o.x0, o.x1));
            if (same != runs.end()) {
                next.push_back(o);
                runs.erase(same);
            } else {
                close(o, row);
            }
        }
        for (const auto& [x0, x1] : runs)
            next.push_back({x0, x1, row});
        open = std::move(next);
    }
    for (const Open& o : open)
        close(o, rows);
    for (const auto& r : camera_.extraObstacles)
        obstacles_.push_back({static_cast<std::uint32_t>(r[0]), static_cast<std::uint32_t>(r[1]),
                              static_cast<std::uint32_t>(r[2]), static_cast<std::uint32_t>(r[3])});
    std::sort(obstacles_.begin(), obstacles_.end(), [](const RoomFile::Rect& a, const RoomFile::Rect& b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
}

bool WalkArea::IsFree(int x, int y) const
{
    // Tested before the casts, which would turn a negative number into a huge one. There is no
    // upper limit here, so Waypoints checks the screen size itself.
    if (x < 0 || y < 0) return false;
    auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
    return std::none_of(obstacles_.begin(), obstacles_.end(), [&](const RoomFile::Rect& r) {
        return r.left <= ux && ux <= r.right && r.top <= uy && uy <= r.bottom;
    });
}

// Tests the four sides only, so a line wholly within a rectangle is not reported. Waypoints passes
// end points that are free, and such a line must cross a side to enter.
bool WalkArea::LineBlocked(float ax, float ay, float bx, float by) const
{
    for (const RoomFile::Rect& r : obstacles_) {
        float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
        float rt = static_cast<float>(r.right), b = static_cast<float>(r.bottom);
        if (Intersect(ax, ay, bx, by, l, t, rt, t) || Intersect(ax, ay, bx, by, l, b, rt, b) ||
            Intersect(ax, ay, bx, by, l, b, l, t) || Intersect(ax, ay, bx, by, rt, b, rt, t))
            return true;
    }
    return false;
}

std::vector<RoomFile::Waypoint> WalkArea::Waypoints(std::vector<std::string>* warnings) const
{
    std::vector<RoomFile::Waypoint> out;
    if (camera_.noPlayer) return out;
    for (const RoomWaypoint& w : room_.waypoints) {
        platform::Vec3 s = projection_.ToScreen({w.x, 0, w.z});
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (!projection_.InFront({w.x, 0, w.z}) || x < 0 || y < 0 || x >= CameraProjection::kWidth ||
            y >= CameraProjection::kHeight || !IsFree(x, y))
            continue;
        out.push_back({w.id, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), {}});
    }
    // Returns pointers into `out`, which stay valid because no waypoint is added from here on.
    auto find = [&](std::uint32_t id) -> RoomFile::Waypoint* {
        for (RoomFile::Waypoint& w : out)
            if (w.id == id) return &w;
        return nullptr;
    };
    auto link = [&](RoomFile::Waypoint* from, std::uint32_t to) {
        if (std::find(from->links.begin(), from->links.end(), to) == from->links.end()) from->links.push_back(to);
    };
    for (const RoomWaypoint& w : room_.waypoints)
        for (std::uint32_t target : w.links) {
            RoomFile::Waypoint* a = find(w.id);
            RoomFile::Waypoint* b = find(target);
            // An end this camera does not show, or that lies on blocked ground, drops the link
            // without a warning.
            if (!a || !b) continue;
            if (LineBlocked(static_cast<float>(a->x), static_cast<float>(a->y), static_cast<float>(b->x),
                            static_cast<float>(b->y))) {
                warnings->push_back("camera " + std::to_string(camera_.id) + ": waypoints " + std::to_string(w.id) +
                                    " and " + std::to_string(target) + " cannot see each other; link dropped");
                continue;
            }
            // Stored at both ends, so a room file may name a link from either side; naming it from
            // both still leaves one entry each.
            link(a, target);
            link(b, w.id);
        }
    return out;
}
