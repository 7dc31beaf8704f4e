/*
 * Skins vertices in software. The constructor turns the per-bone vertex lists into one array of
 * influences grouped by vertex, with the start of each group in influenceBegin_. A skinning pass
 * converts the bone matrices to rows, blends those of each vertex by weight and transforms the
 * vertex once with the blend.
 */
#include "model/SkinInfo.h"

SkinInfo::AffineRows SkinInfo::ToRows(const platform::Matrix& m)
{
    return {Row{m.m[0][0], m.m[0][1], m.m[0][2], 0.0f}, Row{m.m[1][0], m.m[1][1], m.m[1][2], 0.0f},
            Row{m.m[2][0], m.m[2][1], m.m[2][2], 0.0f}, Row{m.m[3][0], m.m[3][1], m.m[3][2], 0.0f}};
}

// Both results are computed before either is written, so in and out may be the same vertex. The
// normal is not brought back to unit length.
void SkinInfo::TransformVertex(const AffineRows& a, const platform::MeshVertex& in, platform::MeshVertex& out)
{
    const platform::Vec3& p = in.position;
    const platform::Vec3& n = in.normal;
    Row position = a.r0 * p.x + a.r1 * p.y + a.r2 * p.z + a.r3;
    Row normal = a.r0 * n.x + a.r1 * n.y + a.r2 * n.z;
    out.position = {position[0], position[1], position[2]};
    out.normal = {normal[0], normal[1], normal[2]};
}

SkinInfo::SkinInfo(std::uint32_t vertexCount, std::vector<SkinBone> bones)
    : vertexCount_(vertexCount),
      bones_(std::move(bones)),
      influenceBegin_(vertexCount + 1, 0)
{
    // Counting sort of every (bone, vertex, weight) entry by vertex, bones in file order.
    for (const SkinBone& bone : bones_)
        for (std::uint32_t v : bone.vertices)
            if (v < vertexCount_) ++influenceBegin_[v + 1];
    // Running sums turn counts into starts. For three vertices, with bone 0 moving 0 and 2 and
    // bone 1 moving 2, {0,1,0,2} becomes {0,1,1,3}: vertex 1 has an empty range and vertex 2 owns
    // entries 1 and 2.
    for (std::uint32_t v = 0; v < vertexCount_; ++v)
        influenceBegin_[v + 1] += influenceBegin_[v];
    influences_.resize(influenceBegin_[vertexCount_]);
    // One write cursor per vertex, copied so that influenceBegin_ keeps the starts.
    std::vector<std::uint32_t> fill(influenceBegin_.begin(), influenceBegin_.end() - 1);
    for (std::uint32_t b = 0; b < bones_.size(); ++b) {
        const SkinBone& bone = bones_[b];
        for (std::size_t i = 0; i < bone.vertices.size() && i < bone.weights.size(); ++i) {
            std::uint32_t v = bone.vertices[i];
            if (v < vertexCount_) influences_[fill[v]++] = {b, bone.weights[i]};
        }
    }
    rows_.resize(bones_.size());
}

void SkinInfo::UpdateSkinnedMesh(const platform::Matrix* boneMatrices, const platform::Matrix& unweighted,
                                 const platform::MeshVertex* source, platform::MeshVertex* destination) const
{
    // rows_ is scratch space shared by all passes on this object, so two passes must not run at
    // once.
    AffineRows* rows = rows_.data();
    for (std::size_t b = 0; b < bones_.size(); ++b)
        rows[b] = ToRows(boneMatrices[b]);
    const AffineRows rest = ToRows(unweighted);

    const Influence* influence = influences_.data();
    const std::uint32_t* begin = influenceBegin_.data();
    for (std::uint32_t v = 0; v < vertexCount_; ++v) {
        std::uint32_t first = begin[v], end = begin[v + 1];
        if (first == end) {
            TransformVertex(rest, source[v], destination[v]);
            continue;
        }
        const AffineRows* m = &rows[influence[first].bone];
        float w = influence[first].weight;
        // Weights are used as given, not scaled to a sum of one.
        AffineRows blend{m->r0 * w, m->r1 * w, m->r2 * w, m->r3 * w};
        for (std::uint32_t i = first + 1; i < end; ++i) {
            m = &rows[influence[i].bone];
            w = influence[i].weight;
            blend.r0 += m->r0 * w;
            blend.r1 += m->r1 * w;
            blend.r2 += m->r2 * w;
            blend.r3 += m->r3 * w;
        }
        TransformVertex(blend, source[v], destination[v]);
    }
}
