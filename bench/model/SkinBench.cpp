/*
 * Times AnimatedModel's skin update on a generated character, with a plain one-matrix transform of
 * the same vertices as the baseline. Each benchmark builds its own model through MakeCharacter,
 * and both count one item per vertex, so their rates can be compared directly. The skeleton, mesh
 * and skin are made separately and tied together by bone names and vertex numbers before Assemble
 * takes ownership of them.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "model/AnimatedModel.h"

namespace {

constexpr std::uint32_t kVertices = 5000;
constexpr std::uint32_t kBones = 30;

// A character-sized skinned mesh: a chain of 30 bones, 5000 vertices with 1 to 4 influences
// (2 on average), weights summing to 1.
std::unique_ptr<AnimatedModel> MakeCharacter()
{
    // The fixed seed gives each call the same mesh, so both benchmarks and repeated runs work on
    // equal data.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);

    auto hierarchy = std::make_unique<FrameHierarchy>();
    ModelFrame* parent = hierarchy->AddTopLevelFrame(std::make_unique<ModelFrame>("Bone0"));
    for (std::uint32_t b = 1; b < kBones; ++b) {
        auto frame = std::make_unique<ModelFrame>("Bone" + std::to_string(b));
        // Each bone hangs 5 units up the y axis from its parent and is turned about that same
        // axis, so the turns twist the chain without bending it.
        frame->SetPose(platform::MatrixRotationY(0.1f * static_cast<float>(b)) * platform::MatrixTranslation(0, 5, 0));
        parent = parent->AppendChild(std::move(frame));
    }

    auto mesh = std::make_unique<ModelMesh>();
    mesh->vertices.resize(kVertices);
    mesh->fileVertex.resize(kVertices);
    for (std::uint32_t v = 0; v < kVertices; ++v) {
        // Positions fill a box from -20 to 20 in x and z and from 0 to 160 in y. The braces fix
        // the order of the random draws from left to right.
        mesh->vertices[v].position = {unit(random) * 20, unit(random) * 80 + 80, unit(random) * 20};
        mesh->vertices[v].normal = platform::Normalize({unit(random), unit(random), unit(random)});
        mesh->fileVertex[v] = v;
    }
    // 5000 is not a multiple of 3: this makes 1666 triangles from vertices 0 to 4997 and leaves
    // the last two out of the index list, though they still carry skin weights.
    for (std::uint32_t v = 0; v + 2 < kVertices; v += 3)
        mesh->indices.insert(mesh->indices.end(), {v, v + 1, v + 2});
    mesh->subsets.push_back({0, static_cast<std::uint32_t>(mesh->indices.size())});
    mesh->materials.emplace_back();

    std::vector<SkinBone> bones(kBones);
    for (std::uint32_t b = 0; b < kBones; ++b) {
        bones[b].name = "Bone" + std::to_string(b);
        // The offset takes off the height the bone has in the chain, 5 units per step: bone 29
        // stands at 145, so its offset is -145.
        bones[b].offset = platform::MatrixTranslation(0, -5.0f * static_cast<float>(b), 0);
    }
    // 30% one influence, 45% two, 20% three, 5% four: two on average.
    const std::uint32_t counts[20] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4};
    for (std::uint32_t v = 0; v < kVertices; ++v) {
        std::uint32_t n = counts[v % 20];
        // 7 and 30 share no factor, so the starting bones spread over the whole chain. Vertex 17
        // has three influences and starts at 119 % 30 = 29; the second modulo wraps it on to bones
        // 0 and 1, each of the three with weight 1/3.
        std::uint32_t first = (v * 7) % kBones;
        for (std::uint32_t i = 0; i < n; ++i) {
            SkinBone& bone = bones[(first + i) % kBones];
            bone.vertices.push_back(v);
            bone.weights.push_back(1.0f / static_cast<float>(n));
        }
    }
    auto skin = std::make_unique<SkinInfo>(kVertices, std::move(bones));

    auto model = std::make_unique<AnimatedModel>(nullptr);
    model->Assemble(std::move(hierarchy), std::move(mesh), std::move(skin), "bench");
    return model;
}

void UpdateSkin(benchmark::State& state)
{
    auto model = MakeCharacter();
    platform::Matrix world = platform::MatrixRotationY(0.3f) * platform::MatrixTranslation(10, 0, 20);
    model->SetWorldMatrix(&world);
    for (auto _ : state) {
        model->UpdateSkin();
        // These two calls make the compiler treat the vertices as read, so the writes of each
        // round can't be dropped.
        benchmark::DoNotOptimize(model->MeshContainer()->skinnedMesh->vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(UpdateSkin);

// The yardstick: every position and normal through one matrix, nothing else.
void TransformByOneMatrix(benchmark::State& state)
{
    auto model = MakeCharacter();
    const std::vector<platform::MeshVertex>& source = model->MeshContainer()->mesh->vertices;
    // Starting as a copy gives the right size and fills the members that the loop doesn't write.
    std::vector<platform::MeshVertex> destination = source;
    platform::Matrix matrix = platform::MatrixRotationY(0.3f) * platform::MatrixTranslation(10, 0, 20);
    for (auto _ : state) {
        const auto& m = matrix.m;
        for (std::size_t v = 0; v < source.size(); ++v) {
            const platform::Vec3& p = source[v].position;
            const platform::Vec3& n = source[v].normal;
            platform::MeshVertex& out = destination[v];
            // Vectors are rows here, so the translation sits in m[3]. Normals are directions and
            // leave it out.
            out.position.x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
            out.position.y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
            out.position.z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
            out.normal.x = n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0];
            out.normal.y = n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1];
            out.normal.z = n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2];
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(TransformByOneMatrix);

} // namespace

BENCHMARK_MAIN();
