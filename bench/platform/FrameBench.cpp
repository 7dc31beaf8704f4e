#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

using namespace platform;

namespace {

Platform* g_platform = nullptr;

// A background of the back buffer's format and size, as rooms copy every frame.
std::unique_ptr<Surface> MakeBackground(RenderDevice& device)
{
    auto surface = device.CreateOffscreenPlainSurface(1024, 768, PixelFormat::X8R8G8B8, MemoryPool::SystemMemory);
    auto* words = reinterpret_cast<std::uint32_t*>(surface->Pixels());
    for (std::uint32_t i = 0; i < 1024u * 768u; ++i)
        words[i] = 0xFF000000u | (i * 2654435761u >> 8);
    return surface;
}

std::unique_ptr<DeviceTexture> MakeSpriteTexture(RenderDevice& device)
{
    DecodedImage image;
    image.info = {128, 128, PixelFormat::A8R8G8B8, ImageFileFormat::Png};
    image.pixelFormat = PixelFormat::A8R8G8B8;
    image.pixels.assign(128 * 128 * 4, 0x80);
    return device.CreateTexture(image, nullptr);
}

void ClearAndPresent(benchmark::State& state)
{
    RenderDevice& device = g_platform->Device();
    for (auto _ : state) {
        device.Clear(0xFF0000FF, 1.0f);
        device.BeginScene();
        device.EndScene();
        device.Present();
    }
}

void BackgroundSpriteAndPresent(benchmark::State& state)
{
    RenderDevice& device = g_platform->Device();
    auto background = MakeBackground(device);
    auto texture = MakeSpriteTexture(device);
    auto sprite = device.CreateSprite();
    for (auto _ : state) {
        device.Clear(0xFF0000FF, 1.0f);
        device.UpdateSurface(*background, nullptr, *device.GetBackBuffer(), 0, 0);
        device.BeginScene();
        device.SetRenderState(RenderState::AlphaBlendEnable, 1);
        device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
        device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
        sprite->Begin(0);
        sprite->SetTransform(MatrixTranslation(400, 300, 0));
        sprite->Draw(texture.get(), nullptr, nullptr, nullptr, 0xFFFFFFFF);
        sprite->End();
        device.SetRenderState(RenderState::AlphaBlendEnable, 0);
        device.EndScene();
        device.Present();
    }
}

} // namespace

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
    std::string error;
    std::unique_ptr<Platform> platform = CreateSdlPlatform(options, &error);
    if (!platform) {
        std::fprintf(stderr, "platform_frame_bench: %s\n", error.c_str());
        return 1;
    }
    g_platform = platform.get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
