// Reads arbitrary bytes as an animation file bound to a real character model, plays it at
// several clock values and skins the mesh with the poses it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzInput.h"
#include "model/AnimatedModel.h"
#include "model/AnimationClip.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

platform::ManualClock g_clock;

// The model the clips bind to: KORVATH_FUZZ_MODEL, or the player's model of the built world
// when the fuzzer runs in its data directory.
AnimatedModel& Model()
{
    static AnimatedModel model(&fuzzinput::Platform().Device());
    static const bool loaded = [] {
        const char* file = std::getenv("KORVATH_FUZZ_MODEL");
        return model.Load(file != nullptr ? file : "VEX Model.x");
    }();
    (void)loaded;
    return model;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::SetClockSource(&g_clock);
    (void)Model();
    fuzzinput::QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnimatedModel& model = Model();
    const std::string& path = fuzzinput::WriteInput(data, size, "clip.x");
    g_clock.Set(1000);
    {
        AnimationClip clip(&model);
        clip.LoadClip(path);
        for (bool loop : {true, false}) {
            clip.Play(loop);
            for (platform::Milliseconds at : {0u, 1u, 33u, 500u, 4000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
                clip.Advance(static_cast<std::uint32_t>(1000u + at));
                model.UpdateSkin();
            }
        }
    }
    model.ResetPose();
    return 0;
}
