#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GoTo.h"
#include "ProcessCpu.h"
#include "app/Game.h"
#include "app/Shell.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

// From the room change command to the new room's first frame, for every room of the built
// world, on the headless device and (with a display) on the GL device.
namespace {

namespace fs = std::filesystem;

bool IsRoomFile(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".x") return false;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("D3DX_ROOMINFO Room") != std::string::npos;
}

std::vector<std::string> RoomFiles(const fs::path& data)
{
    std::vector<std::string> rooms;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.is_regular_file() && IsRoomFile(entry.path())) rooms.push_back(entry.path().filename().string());
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

// Returns the milliseconds of the first frame's drawing and showing, the rest being the load.
double Enter(Shell& shell, platform::HeadlessPlatform* headless, const std::string& room)
{
    GoTo(*shell.GetGame(), room, 1, 512, 600);
    if (headless) headless->AdvanceClock(16);
    shell.UpdateFrame();
    const auto start = std::chrono::steady_clock::now();
    shell.RenderFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void ReportFrameShare(benchmark::State& state, double frameMs)
{
    state.counters["frame_ms"] = benchmark::Counter(frameMs, benchmark::Counter::kAvgIterations);
}

// Until the process's workers are done: no more than a little CPU over a stretch of time.
// A fixed sleep let slow decodes pile up from change to change.
void WaitForWorkers()
{
    constexpr auto kStretch = std::chrono::milliseconds(50);
    constexpr double kIdleCpuMs = 5.0;
    constexpr int kMostStretches = 100;
    for (int i = 0; i < kMostStretches; ++i) {
        const double before = ProcessCpuMs();
        std::this_thread::sleep_for(kStretch);
        if (ProcessCpuMs() - before < kIdleCpuMs) return;
    }
}

void Leave(Shell& shell, platform::Platform* platform, platform::HeadlessPlatform* headless)
{
    GoTo(*shell.GetGame(), "GUI.X", 1, 512, 384);
    shell.UpdateFrame();
    // The sound device decodes a room's theme on a worker after the change; one change's
    // decode must not run into the next change measured.
    if (!headless) WaitForWorkers();
    // As the game's loop does: a finished decode reports through the window's events, and its
    // worker is let go only then. Unread, every change's theme stayed in memory.
    platform::Event event;
    while (platform->PollEvent(&event))
        shell.HandleEvent(event);
}

// Alternates between the room measured and the menu room, so every change loads the room from
// scratch. The room was visited once before: what the game keeps from a visit is kept.
// `gl`: the GL platform, or null for a headless one. Each headless run has its own platform:
// it installs its manual clock for as long as it lives, and one kept for the whole program
// stopped the clock of the GL runs too.
void ChangeRoom(benchmark::State& state, platform::Platform* gl, const std::string& room)
{
    const auto headless = gl ? nullptr : std::make_unique<platform::HeadlessPlatform>();
    platform::Platform* platform = gl ? gl : headless.get();
    Shell shell(platform);
    shell.Start();
    Enter(shell, headless.get(), room);
    Leave(shell, platform, headless.get());
    double frameMs = 0;
    for (auto _ : state) {
        frameMs += Enter(shell, headless.get(), room);
        state.PauseTiming();
        Leave(shell, platform, headless.get());
        state.ResumeTiming();
    }
    ReportFrameShare(state, frameMs);
    shell.Shutdown();
}

// The room's first visit in a newly started game.
void FirstVisit(benchmark::State& state, const std::string& room)
{
    platform::HeadlessPlatform headless;
    double frameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto shell = std::make_unique<Shell>(&headless);
        shell->Start();
        state.ResumeTiming();
        frameMs += Enter(*shell, &headless, room);
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
    ReportFrameShare(state, frameMs);
}

} // namespace

int main(int argc, char** argv)
{
    const char* data = std::getenv("KORVATH_DATA");
    if (!data || !fs::exists(fs::path(data) / "GUI.X")) {
        std::fprintf(stderr, "room_change_bench: needs KORVATH_DATA naming a built world\n");
        return 77;
    }
    fs::current_path(data);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> rooms = RoomFiles(".");

    for (const std::string& room : rooms) {
        benchmark::RegisterBenchmark(("Headless/" + room).c_str(), ChangeRoom, nullptr, room)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("HeadlessFirst/" + room).c_str(), FirstVisit, room)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    std::unique_ptr<platform::Platform> gl;
    if (std::getenv("DISPLAY")) {
        platform::SdlOptions options;
        options.windowed = true;
        options.vsync = false;
        core::Outcome<std::unique_ptr<platform::Platform>> opened = platform::CreateSdlPlatform(options);
        if (opened)
            gl = opened.TakeValue();
        else
            std::fprintf(stderr, "room_change_bench: no GL device (%s); headless only\n", opened.Reason().c_str());
    }
    if (gl)
        for (const std::string& room : rooms)
            benchmark::RegisterBenchmark(("Gl/" + room).c_str(), ChangeRoom, gl.get(), room)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
