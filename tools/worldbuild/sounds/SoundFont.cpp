/*
 * Renders a score by driving a FluidSynth synth through it: samples are produced up to an event's
 * time, the event is applied, and so on to the end. The score must already be sorted, since an
 * event that lies behind the samples already produced is applied late. Each call makes its own
 * synth, so no notes or controller settings carry over from one render to the next. The soundfont
 * is looked up afresh each time, and its identity is available separately for cache keys.
 */
#include "sounds/SoundFont.h"

#include <fluidsynth.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>

namespace {

// Tried in order; the first that is a regular file is used.
const char* const kCandidates[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

void Apply(fluid_synth_t* synth, const MusicScore::Event& e)
{
    switch (e.type) {
        case MusicScore::Type::NoteOn: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
        case MusicScore::Type::NoteOff: fluid_synth_noteoff(synth, e.channel, e.a); break;
        case MusicScore::Type::Program:
            // Channel 9 is the drum kit: its bank is 128 whatever the program.
            if (e.channel != 9) fluid_synth_bank_select(synth, e.channel, 0);
            // The program is looked up in the channel's current bank, so the bank has to be
            // selected first.
            fluid_synth_program_change(synth, e.channel, e.a);
            break;
        case MusicScore::Type::Control: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
    }
}

} // namespace

std::string SoundFont::Path()
{
    std::error_code ec;
    // Links are resolved, so Identity names the file behind a link and changes when the link
    // points to one of another name.
    for (const char* path : kCandidates)
        if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::canonical(path, ec).string();
    return {};
}

// Includes the FluidSynth version, since another version may render the same score differently.
// The soundfont's contents are not read, only its name and size.
std::string SoundFont::Identity()
{
    std::string path = Path();
    std::error_code ec;
    if (path.empty()) return "none";
    return std::filesystem::path(path).filename().string() + " " +
           std::to_string(std::filesystem::file_size(path, ec)) + " " + fluid_version_str();
}

bool SoundFont::Render(const MusicScore& score, double tail, std::vector<float>* stereo, std::string* error)
{
    std::string path = Path();
    if (path.empty()) {
        *error = "no General MIDI soundfont in /usr/share/sounds/sf2 (install fluid-soundfont-gm)";
        return false;
    }
    // FluidSynth sets up its tables when the first synth is made, unguarded: one at a time.
    static std::mutex making;
    // The lock also covers the process-wide log functions and the loading of the soundfont. It is
    // released before rendering, the long part, so threads can render side by side.
    std::unique_lock lock(making);
    // Quiet: a missing preset is the score's fault and shows as silence in the world tests.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.polyphony", 128);
    // Loads the samples of a preset when it is selected, not the whole soundfont, which matters
    // because each call opens the file again.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    // Declared after `settings` and so destroyed before it: the synth must not outlive the
    // settings it was made from.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), path.c_str(), 1) == FLUID_FAILED) {
        *error = path + ": FluidSynth cannot load it";
        return false;
    }
    lock.unlock();
    // Rounded up to whole frames: 1.5 s with a 2 s tail gives 3.5 * 44100 = 154350.
    const auto total = static_cast<std::size_t>(std::ceil((score.length + tail) * kRate));
    std::vector<float> left(total), right(total);
    std::size_t done = 0;
    auto renderTo = [&](std::size_t end) {
        // An event past the end cannot write beyond the buffers, and an end at or before `done`
        // renders nothing.
        end = std::min(end, total);
        while (done < end) {
            int n = static_cast<int>(std::min<std::size_t>(end - done, 4096));
            fluid_synth_write_float(synth.get(), n, left.data() + done, 0, 1, right.data() + done, 0, 1);
            done += static_cast<std::size_t>(n);
        }
    };
    for (const MusicScore::Event& e : score.events) {
        // An event at 0.5 s rounds to frame 22050, so frames 0 to 22049 are rendered before it is
        // applied.
        renderTo(static_cast<std::size_t>(std::llround(e.at * kRate)));
        Apply(synth.get(), e);
    }
    renderTo(total);
    stereo->resize(total * 2);
    for (std::size_t i = 0; i < total; ++i) {
        (*stereo)[2 * i] = left[i];
        (*stereo)[2 * i + 1] = right[i];
    }
    return true;
}
