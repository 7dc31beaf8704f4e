#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../app/ProcessCpu.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

using namespace platform;

namespace {

// Not owned: main holds the platform until the benchmarks have finished.
Platform* g_platform = nullptr;

// A background of the back buffer's format and size, as rooms copy every frame.
std::unique_ptr<Surface> MakeBackground(RenderDevice& device)
{
    auto surface = device.CreateOffscreenPlainSurface(1024, 768, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(surface->Pixels());
    // Fills the surface as one unbroken run of words, which relies on rows of exactly 1024 pixels
    // without padding. The product wraps at 32 bits and the shift leaves 24, so the top byte stays
    // 0xFF: pixel 1 becomes 0xFF9E3779. The scattered values keep the picture from being one flat
    // colour.
    for (std::uint32_t i = 0; i < 1024u * 768u; ++i)
        words[i] = 0xFF000000u | (i * 2654435761u >> 8);
    return surface;
}

std::unique_ptr<DeviceTexture> MakeSpriteTexture(RenderDevice& device)
{
    DecodedImage image;
    image.info = {128, 128, PixelFormat::A8R8G8B8, ImageFileFormat::Png};
    image.pixelFormat = PixelFormat::A8R8G8B8;
    // Each byte is 0x80, alpha included, so the sprite is a half transparent grey and really has
    // to be blended with what lies under it.
    image.pixels.assign(128 * 128 * 4, 0x80);
    return device.CreateTexture(image, nullptr);
}

// Every frame differs from the one before, by turns: the device shows nothing of a frame that
// repeats the last, so a benchmark of one frame over and over measured nothing at all.
bool Odd()
{
    static bool odd = false;
    return odd = !odd;
}

// The process's CPU per frame, the software GL's rasteriser threads included: what a frame
// costs the machine, where the benchmark's own CPU column is the calling thread's alone.
class ProcessCpuCounter {
public:
    explicit ProcessCpuCounter(benchmark::State& state)
        : state_(state),
          start_(ProcessCpuMs())
    {}
    ~ProcessCpuCounter()
    {
        state_.counters["all_cpu_ms"] = benchmark::Counter(ProcessCpuMs() - start_, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    double start_;
};

// The whole window changes every frame: the cost of a fade's frame, or of a bare window's.
void ClearAndPresent(benchmark::State& state)
{
    RenderDevice& device = g_platform->Device();
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        device.Clear(Odd() ? 0xFF0000FF : 0xFF0000EF, 1.0f);
        device.BeginScene();
        device.EndScene();
        device.Present();
    }
}

// A sprite a pixel to one side and back over a room's background: only its rectangle changes.
void BackgroundSpriteAndPresent(benchmark::State& state)
{
    RenderDevice& device = g_platform->Device();
    auto background = MakeBackground(device);
    auto texture = MakeSpriteTexture(device);
    auto sprite = device.CreateSprite();
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        device.Clear(0xFF0000FF, 1.0f);
        device.UpdateSurface(*background, nullptr, *device.GetBackBuffer(), 0, 0);
        device.BeginScene();
        device.SetRenderState(RenderState::AlphaBlendEnable, 1);
        device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
        device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(Odd() ? 400.0f : 401.0f, 300, 0));
        sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device.SetRenderState(RenderState::AlphaBlendEnable, 0);
        device.EndScene();
        device.Present();
    }
}

// A closed tube of about 4000 triangles standing 300 pixels tall in the middle of the screen:
// a character's cost in triangles and covered pixels.
struct Figure {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

Figure MakeFigure()
{
    Figure f;
    // 64 bands of 32 quads give 4096 triangles. The ring loop runs to kRings inclusive because the
    // bands need 65 rings, which makes 2080 vertices.
    constexpr int kRings = 64, kSides = 32;
    for (int r = 0; r <= kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSides;
            // The radius grows over nine rings from 0.12 to about 0.164 and then drops back, which
            // gives the tube a ridged outline. The normals below ignore the ridges and point
            // straight outwards.
            const float radius = 0.12f + 0.05f * static_cast<float>(r % 9) / 9.0f;
            f.vertices.push_back(
                {{radius * std::cos(a), -0.6f + 1.2f * static_cast<float>(r) / kRings, radius * std::sin(a)},
                 {std::cos(a), 0, std::sin(a)},
                 static_cast<float>(s) / kSides,
                 static_cast<float>(r) / kRings});
        }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            const auto at = [&](int rr, int ss) {
                // The modulo joins the last side to the first: at(2, 32) is 64, the same vertex as
                // at(2, 0). Rings are not wrapped, so rr must not go beyond kRings.
                return static_cast<std::uint32_t>(rr * kSides + ss % kSides);
            };
            // Splits the quad along the diagonal from (r, s) to (r + 1, s + 1), so both triangles
            // share that edge and run round in the same direction.
            f.indices.insert(f.indices.end(),
                             {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
        }
    return f;
}

// A room's frame with a character: background copy, the figure (multisampled or not, the
// benchmark's argument) turned a little one way and back, a cut-out sprite over it, present.
void RoomFrameWithFigure(benchmark::State& state)
{
    RenderDevice& device = g_platform->Device();
    auto background = MakeBackground(device);
    auto texture = MakeSpriteTexture(device);
    auto sprite = device.CreateSprite();
    const Figure figure = MakeFigure();
    device.SetRenderState(RenderState::MultisampleAntialias, static_cast<std::uint32_t>(state.range(0)));
    device.SetTransform(TransformKind::View, MatrixLookAtLH({0, 0, -2}, {0, 0, 0}, {0, 1, 0}));
    device.SetTransform(TransformKind::Projection, MatrixPerspectiveFovLH(0.7853982f, 1.0f, 1.0f, 9000.0f));
    ProcessCpuCounter cpu(state);
    for (auto _ : state) {
        device.SetTransform(TransformKind::World, MatrixRotationY(Odd() ? 0.0f : 0.01f));
        device.Clear(0xFF0000FF, 1.0f);
        device.UpdateSurface(*background, nullptr, *device.GetBackBuffer(), 0, 0);
        device.BeginScene();
        device.SetTexture(0, texture.get());
        device.DrawIndexedTriangles(figure.vertices.data(), static_cast<std::uint32_t>(figure.vertices.size()),
                                    figure.indices.data(), static_cast<std::uint32_t>(figure.indices.size()));
        device.SetTexture(0, nullptr);
        device.SetRenderState(RenderState::AlphaBlendEnable, 1);
        device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
        device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(400, 500, 0));
        sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device.SetRenderState(RenderState::AlphaBlendEnable, 0);
        device.EndScene();
        device.Present();
    }
    device.SetTransform(TransformKind::World, Matrix::Identity());
    device.SetRenderState(RenderState::MultisampleAntialias, 1);
}

} // namespace

// The argument goes straight into MultisampleAntialias: 0 for off, 1 for on.
BENCHMARK(RoomFrameWithFigure)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BackgroundSpriteAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "platform_frame_bench: needs an X display (run under xvfb-run)\n");
        return 77;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlOptions options;
    options.windowed = true;
    options.vsync = false;
    core::Outcome<std::unique_ptr<Platform>> opened = CreateSdlPlatform(options);
    if (!opened) {
        std::fprintf(stderr, "platform_frame_bench: %s\n", opened.Reason().c_str());
        return 1;
    }
    const std::unique_ptr<Platform> platform = opened.TakeValue();
    g_platform = platform.get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
