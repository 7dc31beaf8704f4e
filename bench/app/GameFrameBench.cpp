#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GoTo.h"
#include "ProcessCpu.h"
#include "app/Game.h"
#include "app/Shell.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "sequence/SequenceCommand.h"
#include "sequence/SequencePlayer.h"

namespace {

// Borrowed from the unique_ptr in main, which outlives the benchmark run; it has to be set before
// that run because the Gl benchmarks dereference it.
platform::Platform* g_gl = nullptr;

// Vex paces between two floor points of Marlo's room camera 1; Marlo stands at his place.
constexpr std::int32_t kWalkA[2] = {500, 650};
constexpr std::int32_t kWalkB[2] = {850, 600};

// The game in Marlo's room with the panel up and a line shown, frames run until the room's
// opening fade is over.
std::unique_ptr<Shell> StartInMarlosRoom(platform::Platform* platform, platform::HeadlessPlatform* headless)
{
    auto shell = std::make_unique<Shell>(platform);
    shell->Start();
    Game* game = shell->GetGame();
    RunUntilIdle(*shell, headless);
    GoTo(*game, "Marlo Room.x", 1, kWalkA[0], kWalkA[1]);
    // The GL frames run on the real clock: a fixed count of them can end inside the fade.
    for (int frame = 0; frame < 300 || game->GetFader()->IsFading(); ++frame) {
        if (headless) headless->AdvanceClock(16);
        shell->UpdateFrame();
        shell->RenderFrame();
    }
    game->GetCursor()->SetPosition(512, 700);
    game->GetTextDisplay()->SetText("The jar is empty. So is Marlo's patience.");
    return shell;
}

// The caller keeps towardsB, so the direction survives between frames: starting true, the first
// leg goes to (850, 600), the flag flips, and the next leg goes back to (500, 650).
void PaceAndFrame(Shell& shell, bool& towardsB, platform::HeadlessPlatform* headless)
{
    Game* game = shell.GetGame();
    // A new leg only once the last one is walked: asked every frame, he turned on the spot.
    if (game->CanWalk() && !game->GetPlayer()->IsWalking()) {
        const std::int32_t* to = towardsB ? kWalkB : kWalkA;
        game->RequestWalk(to[0], to[1]);
        towardsB = !towardsB;
    }
    game->GetTextDisplay()->SetText("The jar is empty. So is Marlo's patience.");
    if (headless) headless->AdvanceClock(16);
    shell.UpdateFrame();
    shell.RenderFrame();
}

// Two colours by turns: a frame that repeats the last one would not be shown at all.
void BareFrame(platform::RenderDevice& device)
{
    static bool odd = false;
    odd = !odd;
    // The XOR flips one bit of the lowest byte, enough to make two successive clears differ.
    device.Clear(odd ? Shell::kClearColour : Shell::kClearColour ^ 0x10, 1.0f);
    device.BeginScene();
    device.EndScene();
    device.Present();
}

// The process's CPU per frame, a software GL's rasteriser threads included: what a frame
// costs the machine, where the benchmark's own CPU column is the calling thread's alone.
void ReportProcessCpu(benchmark::State& state, double startMs)
{
    state.counters["all_cpu_ms"] = benchmark::Counter(ProcessCpuMs() - startMs, benchmark::Counter::kAvgIterations);
}

void GlBareFrame(benchmark::State& state)
{
    const double cpu = ProcessCpuMs();
    for (auto _ : state)
        BareFrame(g_gl->Device());
    ReportProcessCpu(state, cpu);
}

void GlGameFrame(benchmark::State& state)
{
    auto shell = StartInMarlosRoom(g_gl, nullptr);
    g_gl->Device().SetRenderState(platform::RenderState::MultisampleAntialias,
                                  static_cast<std::uint32_t>(state.range(0)));
    bool towardsB = true;
    const double cpu = ProcessCpuMs();
    for (auto _ : state)
        PaceAndFrame(*shell, towardsB, nullptr);
    ReportProcessCpu(state, cpu);
    g_gl->Device().SetRenderState(platform::RenderState::MultisampleAntialias, 1);
}

// The same room under a fade to black that starts again once over: every frame changes every
// pixel of the window, as each frame of a room change's fades does.
void GlFadeFrame(benchmark::State& state)
{
    auto shell = StartInMarlosRoom(g_gl, nullptr);
    Game* game = shell->GetGame();
    const SequenceCommand fade{.type = CommandType::FadeOut, .p4 = 400};
    const double cpu = ProcessCpuMs();
    for (auto _ : state) {
        if (!game->GetFader()->IsFading()) game->GetSequencePlayer()->PlayCommands({&fade, 1});
        shell->UpdateFrame();
        shell->RenderFrame();
    }
    ReportProcessCpu(state, cpu);
}

// With `read`, every frame's pixels are read back, so the headless device rasterises what it
// had only logged: the cost of a frame a test looks at.
void ReadIfAsked(benchmark::State& state, platform::RenderDevice& device)
{
    if (state.range(0)) benchmark::DoNotOptimize(device.ReadBackBuffer());
}

void HeadlessBareFrame(benchmark::State& state)
{
    platform::HeadlessPlatform headless;
    for (auto _ : state) {
        BareFrame(headless.Device());
        ReadIfAsked(state, headless.Device());
    }
}

void HeadlessGameFrame(benchmark::State& state)
{
    platform::HeadlessPlatform headless;
    auto shell = StartInMarlosRoom(&headless, &headless);
    bool towardsB = true;
    for (auto _ : state) {
        PaceAndFrame(*shell, towardsB, &headless);
        ReadIfAsked(state, headless.Device());
    }
}

} // namespace

BENCHMARK(GlBareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GlGameFrame)->ArgName("msaa")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GlFadeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HeadlessBareFrame)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadlessGameFrame)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const char* data = std::getenv("KORVATH_DATA");
    if (!std::getenv("DISPLAY") || !data || !fs::exists(fs::path(data) / "Marlo Room.x")) {
        std::fprintf(stderr, "game_frame_bench: needs an X display and KORVATH_DATA naming a built world\n");
        return 77;
    }
    fs::current_path(data);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SdlOptions options;
    options.windowed = true;
    options.vsync = false;
    core::Outcome<std::unique_ptr<platform::Platform>> opened = platform::CreateSdlPlatform(options);
    if (!opened) {
        std::fprintf(stderr, "game_frame_bench: %s\n", opened.Reason().c_str());
        return 1;
    }
    const std::unique_ptr<platform::Platform> platform = opened.TakeValue();
    g_gl = platform.get();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
