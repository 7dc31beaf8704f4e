#include "PartMakers.h"

#include <algorithm>

using platform::Vec3;

namespace {

Vec3 Lo(const std::vector<Vec3>& points, float r)
{
    Vec3 lo = points.front();
    for (const Vec3& v : points)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    return lo - Vec3{r, r, r};
}

Vec3 Hi(const std::vector<Vec3>& points, float r)
{
    Vec3 hi = points.front();
    for (const Vec3& v : points)
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    return hi + Vec3{r, r, r};
}

} // namespace

// A cable that sags and lies where it falls: a smooth sweep through `points` (x, y, z each),
// `radius` thick; `strands` laid side by side make a loom.
void MakeCable(const PartParams& p, PartWriter& out)
{
    std::vector<Vec3> points = p.Points("points");
    const float r = p.Number("radius", 0.6f);
    const int strands = std::max(1, p.Count("strands", 1));
    if (points.size() < 2) points = {{0, 0.5f, 0}, {30, 0.5f, 0}};
    // A b-spline passes near its inner points and needs one before the first and after the last.
    std::vector<Vec3> path;
    path.push_back(points.front() * 2.0f - points[1]);
    path.insert(path.end(), points.begin(), points.end());
    path.push_back(points.back() * 2.0f - points[points.size() - 2]);
    for (int s = 0; s < strands; ++s) {
        Vec3 off{0, 0, (s - (strands - 1) / 2.0f) * r * 2.1f};
        std::string body = "sphere_sweep { b_spline " + std::to_string(path.size());
        for (const Vec3& v : path)
            body += ", " + PovVec(v + off) + ", " + PovNum(r);
        out.Object(body + " }", Lo(points, r) + off, Hi(points, r) + off, "main");
    }
}
