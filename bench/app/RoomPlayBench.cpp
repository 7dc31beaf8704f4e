// The real game on the GL device, paced to the display as a player runs it, for a fixed time:
// at the main menu, in Marlo's room standing idle, or pacing across it. Prints one line of
// figures: the CPU of the whole process (a software GL's threads too) per second of play, the
// frames drawn and shown, private and resident memory, and the start-up time to the first
// frame. bench/room_figures.sh runs it pinned, several times, and takes the medians.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "GoTo.h"
#include "ProcessCpu.h"
#include "app/Game.h"
#include "app/Shell.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "model/Character.h"
#include "platform/Platform.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Vex paces between two floor points of Marlo's room camera 1, as in the frame benchmark.
constexpr std::int32_t kWalkA[2] = {500, 650};
constexpr std::int32_t kWalkB[2] = {850, 600};
// After the room's opening fade: the theme's start and the first frames' uploads are over.
constexpr double kSettleSeconds = 2.0;

enum class Phase { Menu, Idle, Walk };

struct Options {
    Phase phase = Phase::Idle;
    double seconds = 10.0;
    long long launchedNs = 0; // CLOCK_REALTIME when the command was given; 0: not known
};

struct Memory {
    double privateMib = 0, rssMib = 0;
    double heapMib = 0; // what malloc has handed out and not had back
};

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

long long RealtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Private pages are what this process alone costs the machine; shared libraries' pages count
// once for every program that maps them.
Memory ReadMemory()
{
    Memory memory;
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    double kib = 0;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        if (!(fields >> key >> kib)) continue;
        if (key == "Private_Clean:" || key == "Private_Dirty:") memory.privateMib += kib / 1024.0;
        if (key == "Rss:") memory.rssMib = kib / 1024.0;
    }
    const struct mallinfo2 heap = mallinfo2();
    memory.heapMib = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    return memory;
}

bool ParseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--phase" && value) {
            const std::string phase = argv[++i];
            if (phase == "menu")
                options->phase = Phase::Menu;
            else if (phase == "idle")
                options->phase = Phase::Idle;
            else if (phase == "walk")
                options->phase = Phase::Walk;
            else
                return false;
        } else if (arg == "--seconds" && value) {
            options->seconds = std::atof(argv[++i]);
        } else if (arg == "--launched-ns" && value) {
            options->launchedNs = std::atoll(argv[++i]);
        } else {
            return false;
        }
    }
    return options->seconds > 0;
}

void Pace(Game& game, bool& towardsB)
{
    // A new leg only once the last one is walked: asked every frame, he turned on the spot.
    if (!game.CanWalk() || game.GetPlayer()->IsWalking()) return;
    const std::int32_t* to = towardsB ? kWalkB : kWalkA;
    game.RequestWalk(to[0], to[1]);
    towardsB = !towardsB;
}

// Turns of the real loop (events, update, frame) for `seconds` of the wall clock. Returns the
// back-buffer pixels drawn again, all frames together.
double Play(Shell& shell, const platform::GlRenderDevice& device, Phase phase, double seconds)
{
    bool towardsB = true;
    double redrawn = 0;
    const double end = WallSeconds() + seconds;
    while (WallSeconds() < end && shell.IsRunning()) {
        if (phase == Phase::Walk) Pace(*shell.GetGame(), towardsB);
        const std::uint64_t shown = device.ShownFrames();
        shell.Step();
        if (device.ShownFrames() != shown) redrawn += static_cast<double>(device.LastRedrawnPixels());
    }
    return redrawn;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: room_play_bench [--phase menu|idle|walk] [--seconds S] [--launched-ns NS]\n");
        return 2;
    }
    const char* data = std::getenv("KORVATH_DATA");
    if (!std::getenv("DISPLAY") || !data || !fs::exists(fs::path(data) / "Marlo Room.x")) {
        std::fprintf(stderr, "room_play_bench: needs an X display and KORVATH_DATA naming a built world\n");
        return 77;
    }
    fs::current_path(data);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlOptions sdl;
    sdl.windowed = true;
    core::Outcome<std::unique_ptr<platform::Platform>> opened = platform::CreateSdlPlatform(sdl);
    if (!opened) {
        std::fprintf(stderr, "room_play_bench: %s\n", opened.Reason().c_str());
        return 1;
    }
    const std::unique_ptr<platform::Platform> platform = opened.TakeValue();
    auto* device = dynamic_cast<platform::GlRenderDevice*>(&platform->Device());
    if (!device) return 1;

    Shell shell(platform.get());
    shell.Start();
    while (device->ShownFrames() == 0 && shell.IsRunning())
        shell.Step();
    const double startupMs = options.launchedNs ? static_cast<double>(RealtimeNs() - options.launchedNs) / 1e6 : 0.0;

    Game* game = shell.GetGame();
    if (options.phase != Phase::Menu) {
        GoTo(*game, "Marlo Room.x", 1, kWalkA[0], kWalkA[1]);
        while (shell.IsRunning() && (game->GetFader()->IsFading() || device->ShownFrames() < 2))
            shell.Step();
        game->GetCursor()->SetPosition(512, 700);
    }
    Play(shell, *device, Phase::Idle, kSettleSeconds);

    const std::uint64_t shown = device->ShownFrames();
    const double cpu = ProcessCpuMs();
    const double start = WallSeconds();
    const double redrawn = Play(shell, *device, options.phase, options.seconds);
    const double elapsed = WallSeconds() - start;
    const double cpuPercent = (ProcessCpuMs() - cpu) / (elapsed * 1000.0) * 100.0;
    const Memory memory = ReadMemory();
    static const char* const kNames[] = {"menu", "idle", "walk"};
    const double shownFrames = static_cast<double>(device->ShownFrames() - shown);
    std::printf(
        "phase=%s cpu_percent=%.2f shown_per_s=%.1f redrawn_kpx_per_shown=%.1f private_mib=%.1f "
        "heap_in_use_mib=%.1f rss_mib=%.1f startup_ms=%.1f\n",
        kNames[static_cast<int>(options.phase)], cpuPercent, shownFrames / elapsed,
        shownFrames > 0 ? redrawn / shownFrames / 1000.0 : 0.0, memory.privateMib, memory.heapMib, memory.rssMib,
        startupMs);
    shell.Shutdown();
    return 0;
}
