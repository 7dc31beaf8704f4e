/*
 * Poses a bind-pose mesh on the CPU: CombineFrames chains the local matrices down the hierarchy,
 * and SkinVertices blends each vertex from the frames that influence it. The second expects the
 * first one's output, with one matrix per bone in skeleton order.
 */
#include "characters/SkinnedPose.h"

std::vector<platform::Matrix> CombineFrames(const Skeleton& skeleton, const std::vector<platform::Matrix>& locals,
                                            const platform::Matrix& world)
{
    std::vector<platform::Matrix> combined(locals.size());
    for (int b = 0; b < skeleton.Count(); ++b) {
        const int parent = skeleton[b].parent;
        const auto i = static_cast<std::size_t>(b);
        // World enters at the root only and reaches the other bones through their parents.
        combined[i] = locals[i] * (parent < 0 ? world : combined[static_cast<std::size_t>(parent)]);
    }
    return combined;
}

std::vector<platform::Vec3> SkinVertices(const CharacterMesh& mesh, const Skeleton& skeleton,
                                         const std::vector<platform::Matrix>& combined)
{
    std::vector<platform::Matrix> bones(combined.size());
    for (int b = 0; b < skeleton.Count(); ++b) {
        const platform::Vec3 j = skeleton[b].joint;
        // Moves the vertex into the bone's own space first: at height 50 on a joint at 40 it
        // becomes 10, which the combined matrix then places in the pose.
        bones[static_cast<std::size_t>(b)] =
            platform::MatrixTranslation(-j.x, -j.y, -j.z) * combined[static_cast<std::size_t>(b)];
    }
    std::vector<platform::Vec3> out(mesh.positions.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        platform::Vec3 p{};
        for (int i = 0; i < kMaxInfluences; ++i) {
            const int b = mesh.skin[v].bone[static_cast<std::size_t>(i)];
            // A negative index marks an unused slot. The weights are not normalized here, so they
            // must sum to 1, or the point is scaled about the origin.
            if (b < 0) continue;
            p = p + platform::TransformCoord(mesh.positions[v], bones[static_cast<std::size_t>(b)]) *
                        mesh.skin[v].weight[static_cast<std::size_t>(i)];
        }
        out[v] = p;
    }
    return out;
}

platform::Vec3 TranslationOf(const platform::Matrix& m)
{
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}
