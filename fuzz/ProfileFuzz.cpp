// Reads arbitrary bytes as a character profile: the model, clips and sounds it names come from
// the current directory (the built world's), the sounds go to a sound player, and the character
// walks, draws and is destroyed, taking its sounds back.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "input/SoundPlayer.h"
#include "model/Character.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

platform::ManualClock g_clock;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::SetClockSource(&g_clock);
    (void)fuzzinput::Platform();
    fuzzinput::QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzinput::WriteInput(data, size, "profile.x");
    SoundPlayer sounds(&fuzzinput::Platform().Sound());
    // A sound someone else holds, as a room's would be.
    sounds.AddSound("missing.wav", 1, 0);
    g_clock.Set(1000);
    {
        Character character(&fuzzinput::Platform().Device(), &sounds);
        character.LoadProfile(path);
        character.WalkStraight(1, 600.0f, 400.0f);
        for (platform::Milliseconds step : {0u, 40u, 400u, 4000u}) {
            g_clock.Advance(step);
            character.Render();
        }
        character.SetAnimation(0);
        character.Render();
    }
    return 0;
}
