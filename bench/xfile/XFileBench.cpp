// Loads the same large mesh with our reader and with Assimp's importer (no post-processing),
// from the text and the binary form, into vertex and index arrays. Reports time per load and
// the heap each load needs at its peak and keeps afterwards, then the ratios.
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <assimp/Importer.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "MeshFiles.h"
#include "platform/xfile/XFile.h"

namespace {

constexpr std::size_t kColumns = 600;
constexpr std::size_t kRows = 500; // 300,000 vertices, 598,002 triangles

// Both forms are built on the first call, whichever is asked for, and kept until the process ends.
// The benchmarks call this ahead of their loops, so generating the files counts neither as load
// time nor as load heap.
const std::string& File(bool binary)
{
    static const std::string text = LargeMeshText(kColumns, kRows);
    static const std::string bin = LargeMeshBinary(kColumns, kRows);
    return binary ? bin : text;
}

struct MeshArrays {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
};

// Parses the file, then copies the first Mesh object found into flat arrays; further meshes are
// ignored. Returns false when reading fails or no mesh is present. The reader and its parsed
// objects are gone on return, so only the arrays count as kept.
bool LoadOurs(const std::string& file, MeshArrays* out)
{
    platform::XReader reader;
    platform::XReadOutcome r = reader.ReadMemory(file, "mesh.x");
    if (!r.Ok()) return false;
    for (const platform::XDataObject* o : r.Value()->AllObjects()) {
        if (o->TemplateGuid() != platform::xguid::Mesh) continue;
        std::span<const float> p = o->Member("vertices").Floats();
        out->positions.assign(p.begin(), p.end());
        std::span<const std::uint32_t> faces = o->Member("faces").Uint32s();
        out->indices.reserve(o->Member("nFaces").Uint32() * 3);
        // The faces are one run of numbers, each face its corner count and then its indices, so a
        // step is one plus that count. Faces are cut into a fan around their first corner:
        // 4,a,b,c,d gives a,b,c and a,c,d. Counts under three add nothing.
        for (std::size_t at = 0; at < faces.size(); at += 1 + faces[at])
            for (std::uint32_t k = 2; k < faces[at]; ++k)
                out->indices.insert(out->indices.end(), {faces[at + 1], faces[at + k], faces[at + k + 1]});
        // Normals and texture coordinates are child objects of the mesh; a mesh lacking them
        // leaves those arrays empty.
        for (const platform::XChild& c : o->Children()) {
            if (!c.object) continue;
            if (c.object->TemplateGuid() == platform::xguid::MeshNormals) {
                std::span<const float> n = c.object->Member("normals").Floats();
                out->normals.assign(n.begin(), n.end());
            } else if (c.object->TemplateGuid() == platform::xguid::MeshTextureCoords) {
                std::span<const float> t = c.object->Member("textureCoords").Floats();
                out->uvs.assign(t.begin(), t.end());
            }
        }
        return true;
    }
    return false;
}

struct Measured {
    double seconds = 0;
    double peakMiB = 0;
    double keptMiB = 0;
};
// Keyed "ours text", "assimp binary" and so on. Record fills the heap figures, the reporter the
// seconds, and main reads both, so all three must spell the keys alike.
std::map<std::string, Measured> results;

// The library may call a benchmark several times while it settles the iteration count; each call
// overwrites the figures of the one before.
void Record(benchmark::State& state, const std::string& name, std::size_t peak, std::size_t kept)
{
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["peak_MiB"] = static_cast<double>(peak) / kMiB;
    state.counters["kept_MiB"] = static_cast<double>(kept) / kMiB;
    results[name].peakMiB = static_cast<double>(peak) / kMiB;
    results[name].keptMiB = static_cast<double>(kept) / kMiB;
}

void Ours(benchmark::State& state, bool binary)
{
    const std::string& file = File(binary);
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        // Heap figures are taken relative to this point, which leaves out the file text and
        // whatever else was already allocated. The last iteration's values are the ones reported.
        std::size_t before = heapcounter::InUse();
        heapcounter::ResetPeak();
        MeshArrays mesh;
        if (!LoadOurs(file, &mesh)) state.SkipWithError("our reader failed");
        peak = heapcounter::Peak() - before;
        // Read while mesh is still alive; at the end of the iteration its memory would be gone
        // from the count.
        kept = heapcounter::InUse() - before;
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    Record(state, std::string("ours ") + (binary ? "binary" : "text"), peak, kept);
}

void Assimp(benchmark::State& state, bool binary)
{
    const std::string& file = File(binary);
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        std::size_t before = heapcounter::InUse();
        heapcounter::ResetPeak();
        // The importer owns the scene, so it must outlive the reading of kept, which therefore
        // includes all the importer still holds.
        Assimp::Importer importer;
        // Data in memory has no file name, so "x" tells Assimp which format to expect.
        const aiScene* scene = importer.ReadFileFromMemory(file.data(), file.size(), 0, "x");
        if (!scene || scene->mNumMeshes == 0) state.SkipWithError(importer.GetErrorString());
        peak = heapcounter::Peak() - before;
        kept = heapcounter::InUse() - before;
        benchmark::DoNotOptimize(scene);
    }
    Record(state, std::string("assimp ") + (binary ? "binary" : "text"), peak, kept);
}

// The capture label becomes part of the benchmark's name, as in "Ours/text", and SummaryReporter
// finds its key from that.
BENCHMARK_CAPTURE(Ours, text, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Assimp, text, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, binary, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Assimp, binary, true)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time per load for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            // "Ours/binary" maps to "ours binary". A name not starting with Ours counts as assimp,
            // and one without "binary" as text, so another benchmark would need its own case here.
            std::string key = (name.rfind("Ours", 0) == 0 ? "ours " : "assimp ") +
                              std::string(name.find("binary") != std::string::npos ? "binary" : "text");
            if (run.iterations > 0)
                results[key].seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("mesh: %zu vertices, %zu triangles; text %.1f MiB, binary %.1f MiB\n", kColumns * kRows,
                (kColumns - 1) * (kRows - 1) * 2, static_cast<double>(File(false).size()) / 1048576.0,
                static_cast<double>(File(true).size()) / 1048576.0);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* form : {"text", "binary"}) {
        // Looking up the second key may insert it, but a std::map does not move its elements, so
        // the first reference stays valid.
        const Measured& ours = results[std::string("ours ") + form];
        const Measured& theirs = results[std::string("assimp ") + form];
        // A benchmark filtered out on the command line has zero seconds; its form gets no summary
        // line and no division by zero.
        if (ours.seconds <= 0 || theirs.seconds <= 0) continue;
        std::printf(
            "%-6s ours %.1f ms, assimp %.1f ms: %.2fx faster; peak heap ours %.1f MiB, assimp %.1f MiB "
            "(%.2fx less); kept ours %.1f MiB, assimp %.1f MiB\n",
            form, ours.seconds * 1e3, theirs.seconds * 1e3, theirs.seconds / ours.seconds, ours.peakMiB, theirs.peakMiB,
            theirs.peakMiB / ours.peakMiB, ours.keptMiB, theirs.keptMiB);
    }
    benchmark::Shutdown();
    return 0;
}
