#include "characters/CharacterMesh.h"

#include <algorithm>
#include <cmath>

#include "characters/MeshDecimator.h"
#include "characters/SurfaceNets.h"
#include "characters/UvAtlas.h"

using platform::Vec3;

namespace {

bool IsLimb(const std::string& name)
{
    for (const char* prefix : {"UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot", "Toes"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// How freely bone b may pull a vertex whose nearest bone is `nearest`: fully for the bone
// itself, its parent and its children; a little for bones two links away along the chain and
// for torso bones that share a parent (the armpit, the hip crease); not at all otherwise, so a
// hand never follows the thigh it hangs next to, nor one thigh the other.
float Reach(const Skeleton& skeleton, int nearest, int b)
{
    const int pn = skeleton[nearest].parent, pb = skeleton[b].parent;
    if (b == nearest || pn == b || pb == nearest) return 1.0f;
    if ((pn >= 0 && skeleton[pn].parent == b) || (pb >= 0 && skeleton[pb].parent == nearest)) return 0.4f;
    if (pn == pb && !(IsLimb(skeleton[nearest].name) && IsLimb(skeleton[b].name))) return 0.4f;
    return 0.0f;
}

// Only the bones of the vertex's own piece pull it: the trunk's skin never follows an arm.
SkinInfluence Weigh(const BodyShape& shape, const Skeleton& skeleton, int piece, const Vec3& p, float blendWidth,
                    int* part)
{
    std::vector<float> d(static_cast<std::size_t>(skeleton.Count()), 1e9f);
    int nearest = -1;
    for (int b = 0; b < skeleton.Count(); ++b) {
        if (shape.PieceOf(b) != piece) continue;
        d[static_cast<std::size_t>(b)] = shape.BoneDistance(b, p);
        if (nearest < 0 || d[static_cast<std::size_t>(b)] < d[static_cast<std::size_t>(nearest)]) nearest = b;
    }
    *part = nearest;
    std::vector<std::pair<float, int>> candidates;
    for (int b = 0; b < skeleton.Count(); ++b) {
        if (shape.PieceOf(b) != piece) continue;
        const float reach = Reach(skeleton, nearest, b);
        if (reach <= 0.0f) continue;
        const float x = std::clamp(
            1.0f - (d[static_cast<std::size_t>(b)] - d[static_cast<std::size_t>(nearest)]) / (blendWidth * reach), 0.0f,
            1.0f);
        const float w = x * x * (3.0f - 2.0f * x);
        if (w > 0.0f) candidates.push_back({w, b});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.first > b.first; });
    candidates.resize(std::min<std::size_t>(candidates.size(), kMaxInfluences));
    float sum = 0;
    for (auto& c : candidates)
        sum += c.first;
    SkinInfluence s;
    s.bone.fill(-1);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        s.bone[i] = candidates[i].second;
        s.weight[i] = candidates[i].first / sum;
    }
    return s;
}

} // namespace

CharacterMesh CharacterMesh::Build(const BodyShape& shape, const Skeleton& skeleton, const Detail& detail,
                                   float blendWidth)
{
    std::vector<int> featureBones;
    for (int b = 0; b < skeleton.Count(); ++b)
        if (skeleton[b].name == "Head" || skeleton[b].name.rfind("Hand", 0) == 0) featureBones.push_back(b);
    const MeshDecimator::Tolerance tolerance = [&](const Vec3& p) {
        for (int b : featureBones)
            if (shape.BoneDistance(b, p) < detail.cell) return detail.featureTolerance;
        return detail.tolerance;
    };
    // Each piece is a closed skin of its own; together they are one mesh.
    TriangleMesh raw;
    std::vector<int> pieceOfVertex;
    for (int piece = 0; piece < shape.PieceCount(); ++piece) {
        Vec3 low, high;
        shape.PieceBounds(piece, &low, &high);
        const TriangleMesh skin = MeshDecimator::Simplify(
            SurfaceNets::Polygonize([&](const Vec3& p) { return shape.PieceDistance(piece, p); },
                                    [&](const Vec3& p) { return shape.PieceNormal(piece, p); }, low, high, detail.cell),
            tolerance);
        const auto first = static_cast<std::uint32_t>(raw.positions.size());
        raw.positions.insert(raw.positions.end(), skin.positions.begin(), skin.positions.end());
        for (const auto& t : skin.triangles)
            raw.triangles.push_back({t[0] + first, t[1] + first, t[2] + first});
        pieceOfVertex.resize(raw.positions.size(), piece);
    }
    std::vector<SkinInfluence> skin(raw.positions.size());
    std::vector<int> part(raw.positions.size());
    for (std::size_t v = 0; v < raw.positions.size(); ++v)
        skin[v] = Weigh(shape, skeleton, pieceOfVertex[v], raw.positions[v], blendWidth, &part[v]);

    // A triangle belongs to the part most of its corners belong to (the first corner on a tie).
    std::vector<int> triPart(raw.triangles.size());
    for (std::size_t t = 0; t < raw.triangles.size(); ++t) {
        const auto& tri = raw.triangles[t];
        const int p0 = part[tri[0]], p1 = part[tri[1]], p2 = part[tri[2]];
        triPart[t] = (p1 == p2 && p1 != p0) ? p1 : p0;
    }
    const UvAtlas::Result atlas = UvAtlas::Build(raw.positions, raw.triangles, triPart, 512, 3);

    CharacterMesh mesh;
    mesh.triangles = atlas.triangles;
    mesh.uvs = atlas.uvs;
    for (std::uint32_t source : atlas.sourceVertex) {
        mesh.positions.push_back(raw.positions[source]);
        mesh.normals.push_back(shape.PieceNormal(pieceOfVertex[source], raw.positions[source]));
        mesh.skin.push_back(skin[source]);
        mesh.part.push_back(part[source]);
    }
    return mesh;
}
