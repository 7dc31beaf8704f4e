/*
 * Thins a triangle mesh by collapsing edges from a priority queue. The constructor copies the
 * mesh, sums the planes around each vertex and queues the candidates; Run takes the cheapest,
 * skips those out of date or not allowed, applies the others and packs what is left. Outdated
 * entries stay in the queue: each carries the stamps its two ends had when it was queued, and a
 * difference shows that something near them has changed since. Triangles, the lists around
 * vertices, quadrics and stamps therefore have to change together, which Apply sees to.
 */
#include "characters/MeshDecimator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

using platform::Vec3;

namespace {

// The sum of squared distances to a set of planes, as a symmetric 4x4 form.
struct Quadric {
    // Ten numbers hold the sixteen of a symmetric form; Error doubles the off-diagonal ones to
    // make up for it.
    std::array<double, 10> q{}; // xx xy xz xd yy yz yd zz zd dd

    // The plane is n.p + d = 0, and n must have unit length for Error to be a squared distance.
    // For the plane y = 2, n is (0, 1, 0) and d is -2; a point at y = 5 gives 25 - 20 + 4 = 9, the
    // square of 3.
    static Quadric OfPlane(const Vec3& n, double d)
    {
        return {{n.x * n.x, n.x * n.y, n.x * n.z, n.x * d, n.y * n.y, n.y * n.z, n.y * d, n.z * n.z, n.z * d, d * d}};
    }
    void Add(const Quadric& o)
    {
        for (std::size_t i = 0; i < q.size(); ++i)
            q[i] += o.q[i];
    }
    double Error(const Vec3& p) const
    {
        const double x = p.x, y = p.y, z = p.z;
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
               2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
};

// 1 for an equilateral triangle, 0 for a degenerate one.
float Quality(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const float area2 = platform::Length(platform::Cross(b - a, c - a));
    const float edges = platform::Dot(b - a, b - a) + platform::Dot(c - b, c - b) + platform::Dot(a - c, a - c);
    // An equilateral triangle of side 1 has area2 0.866 and edges 3, which gives 1. The test
    // avoids 0 / 0 when all three corners coincide.
    return edges > 0 ? 2.0f * std::sqrt(3.0f) * area2 / edges : 0.0f;
}

// Moves vertex `from` onto `to`, which keeps its place. The two directions of an edge are separate
// entries with their own costs.
struct Collapse {
    double cost;
    std::uint32_t from, to;
    std::uint32_t fromStamp, toStamp;
    // The queue's top is the cheapest; equal costs go by vertex numbers, so the result is the
    // same on every run.
    bool operator<(const Collapse& o) const
    {
        // The comparisons are reversed because priority_queue puts the greatest on top.
        if (cost != o.cost) return cost > o.cost;
        if (from != o.from) return from > o.from;
        return to > o.to;
    }
};

class Decimation {
public:
    Decimation(const TriangleMesh& mesh, const MeshDecimator::Tolerance& tolerance)
        : positions_(mesh.positions),
          triangles_(mesh.triangles),
          alive_(mesh.triangles.size(), true),
          around_(mesh.positions.size()),
          quadrics_(mesh.positions.size()),
          stamp_(mesh.positions.size(), 0),
          locked_(mesh.positions.size(), false),
          limit_(mesh.positions.size())
    {
        for (std::size_t v = 0; v < positions_.size(); ++v) {
            const double t = tolerance(positions_[v]);
            // Squared, to match the squared distances of the quadrics. With a tolerance of 0.5 the
            // limit is 0.25, so an error of 0.16 costs 0.64 and is within bounds.
            limit_[v] = t * t;
        }
        for (std::uint32_t t = 0; t < triangles_.size(); ++t) {
            const auto& tri = triangles_[t];
            const Vec3 n =
                platform::Cross(positions_[tri[1]] - positions_[tri[0]], positions_[tri[2]] - positions_[tri[0]]);
            const Vec3 unit = platform::Normalize(n);
            const Quadric plane = Quadric::OfPlane(unit, -platform::Dot(unit, positions_[tri[0]]));
            for (std::uint32_t v : tri) {
                around_[v].push_back(t);
                quadrics_[v].Add(plane);
            }
        }
        // Where the skin is not a clean two-sided sheet (a seam, a pinch), it stays as it is.
        for (std::uint32_t v = 0; v < positions_.size(); ++v)
            for (std::uint32_t w : Neighbours(v))
                if (SharedTriangles(v, w) != 2) locked_[v] = true;
        // Queueing has to wait for the loops above, since a cost adds the finished quadrics of
        // both ends and locked vertices are left out.
        for (std::uint32_t v = 0; v < positions_.size(); ++v)
            QueueAround(v);
    }

    TriangleMesh Run()
    {
        while (!queue_.empty()) {
            const Collapse c = queue_.top();
            queue_.pop();
            // Costs are in units of the tolerance, and the top is the cheapest, so nothing left in
            // the queue can be within it.
            if (c.cost > 1.0) break;
            // A refused collapse is dropped; it comes back only if a later change nearby queues it
            // afresh.
            if (c.fromStamp != stamp_[c.from] || c.toStamp != stamp_[c.to] || !CanCollapse(c.from, c.to)) continue;
            Apply(c.from, c.to);
        }
        return Compacted();
    }

private:
    // A vertex inside the skin turns up once for each triangle it shares with v, hence the unique.
    // The sorted order is also what set_intersection needs.
    std::vector<std::uint32_t> Neighbours(std::uint32_t v) const
    {
        std::vector<std::uint32_t> out;
        for (std::uint32_t t : around_[v])
            for (std::uint32_t w : triangles_[t])
                if (w != v) out.push_back(w);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Two for an edge inside a sheet, one for an edge on an open border.
    int SharedTriangles(std::uint32_t u, std::uint32_t v) const
    {
        int n = 0;
        for (std::uint32_t t : around_[u])
            n += std::find(triangles_[t].begin(), triangles_[t].end(), v) != triangles_[t].end() ? 1 : 0;
        return n;
    }

    void QueueAround(std::uint32_t v)
    {
        // A locked vertex never moves, though others may still collapse into it.
        if (locked_[v]) return;
        for (std::uint32_t w : Neighbours(v)) {
            Quadric q = quadrics_[v];
            q.Add(quadrics_[w]);
            // Cost in units of the tolerance where the vertex goes from.
            queue_.push({q.Error(positions_[w]) / limit_[v], v, w, stamp_[v], stamp_[w]});
        }
    }

    // The link condition: u and v share exactly the two vertices across their edge, or the
    // collapse would glue two sheets of skin together.
    bool KeepsTheSkinASheet(std::uint32_t u, std::uint32_t v) const
    {
        if (SharedTriangles(u, v) != 2) return false;
        const std::vector<std::uint32_t> nu = Neighbours(u), nv = Neighbours(v);
        std::vector<std::uint32_t> common;
        std::set_intersection(nu.begin(), nu.end(), nv.begin(), nv.end(), std::back_inserter(common));
        return common.size() == 2;
    }

    // Tries u at v's place without changing anything.
    bool CanCollapse(std::uint32_t u, std::uint32_t v) const
    {
        if (locked_[u] || !KeepsTheSkinASheet(u, v)) return false;
        constexpr float kMinTurnCos = 0.3f; // a triangle may turn by up to about 70 degrees
        constexpr float kNeedle = 0.25f;    // no new triangle thinner than this, unless it was already
        for (std::uint32_t t : around_[u]) {
            const auto& tri = triangles_[t];
            // Triangles that hold both ends vanish in the collapse, so their shape does not
            // matter.
            if (std::find(tri.begin(), tri.end(), v) != tri.end()) continue;
            std::array<Vec3, 3> before{positions_[tri[0]], positions_[tri[1]], positions_[tri[2]]};
            std::array<Vec3, 3> after = before;
            for (std::size_t i = 0; i < 3; ++i)
                if (tri[i] == u) after[i] = positions_[v];
            const Vec3 n0 = platform::Normalize(platform::Cross(before[1] - before[0], before[2] - before[0]));
            const Vec3 n1 = platform::Normalize(platform::Cross(after[1] - after[0], after[2] - after[0]));
            if (platform::Dot(n0, n1) < kMinTurnCos) return false;
            const float q = Quality(after[0], after[1], after[2]);
            // A quality of 0.20 is refused if the triangle had 0.50 before, but let through if it
            // had 0.15.
            if (q < kNeedle && q < Quality(before[0], before[1], before[2])) return false;
        }
        return true;
    }

    // Expects CanCollapse to have just passed for this pair.
    void Apply(std::uint32_t u, std::uint32_t v)
    {
        std::vector<std::uint32_t>& atV = around_[v];
        for (std::uint32_t t : around_[u]) {
            auto& tri = triangles_[t];
            if (std::find(tri.begin(), tri.end(), v) != tri.end()) {
                alive_[t] = false;
                // The list of u is left alone because the outer loop is walking it; it is cleared
                // afterwards.
                for (std::uint32_t w : tri)
                    if (w != u) std::erase(around_[w], t);
                continue;
            }
            std::replace(tri.begin(), tri.end(), u, v);
            atV.push_back(t);
        }
        around_[u].clear();
        // v takes over u's planes, so later costs still count the surface already merged away.
        quadrics_[v].Add(quadrics_[u]);
        ++stamp_[u];
        ++stamp_[v];
        // Every stamp is bumped before anything is queued. An entry records the stamps of both
        // ends, so one queued earlier would be out of date at once.
        for (std::uint32_t w : Neighbours(v))
            ++stamp_[w];
        QueueAround(v);
        for (std::uint32_t w : Neighbours(v))
            QueueAround(w);
    }

    TriangleMesh Compacted() const
    {
        TriangleMesh out;
        // -1 marks a vertex not yet written. Vertices are numbered as live triangles first use
        // them, so those without one drop out.
        std::vector<std::int64_t> index(positions_.size(), -1);
        for (std::uint32_t t = 0; t < triangles_.size(); ++t) {
            if (!alive_[t]) continue;
            std::array<std::uint32_t, 3> tri{};
            for (std::size_t i = 0; i < 3; ++i) {
                const std::uint32_t v = triangles_[t][i];
                if (index[v] < 0) {
                    index[v] = static_cast<std::int64_t>(out.positions.size());
                    out.positions.push_back(positions_[v]);
                }
                tri[i] = static_cast<std::uint32_t>(index[v]);
            }
            out.triangles.push_back(tri);
        }
        return out;
    }

    std::vector<Vec3> positions_;
    // Dead triangles stay in place, marked in alive_, so that triangle numbers remain valid.
    std::vector<std::array<std::uint32_t, 3>> triangles_;
    std::vector<bool> alive_;
    std::vector<std::vector<std::uint32_t>> around_; // the live triangles at each vertex
    std::vector<Quadric> quadrics_;
    std::vector<std::uint32_t> stamp_; // bumped whenever a vertex's surroundings change
    std::vector<bool> locked_;
    std::vector<double> limit_; // per vertex, the squared distance it may move the surface
    std::priority_queue<Collapse> queue_;
};

} // namespace

TriangleMesh MeshDecimator::Simplify(const TriangleMesh& mesh, float tolerance)
{
    return Simplify(
        mesh, [tolerance](const Vec3&) { return tolerance; });
}

TriangleMesh MeshDecimator::Simplify(const TriangleMesh& mesh, const Tolerance& tolerance)
{
    // The tolerance is asked once per input vertex, up front; the caller's mesh is not touched.
    return Decimation(mesh, tolerance).Run();
}
