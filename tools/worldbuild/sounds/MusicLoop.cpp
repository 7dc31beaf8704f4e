#include "sounds/MusicLoop.h"

#include <cmath>

#include "sounds/MusicAmbience.h"
#include "sounds/SoundFont.h"
#include "sounds/SoundLevels.h"
#include "sounds/SoundOgg.h"

namespace {

// Reverb and released notes of the last bar, long enough to die away.
constexpr double kTail = 6.0;
// Seconds the level is measured over, and how far it may be lifted or cut: +9 dB, -6 dB.
constexpr std::size_t kEvenSpan = 3;
constexpr float kEvenLift = 2.8f;
constexpr float kEvenCut = 0.5f;

} // namespace

bool MusicLoop::Make(const MusicTheme& theme, const std::string& ambience, std::vector<std::uint8_t>* ogg,
                     std::string* error)
{
    const MusicScore score = MusicComposer::Compose(theme);
    std::vector<float> render;
    if (!SoundFont::Render(score, kTail, &render, error)) return false;
    const auto frames = static_cast<std::size_t>(std::llround(score.length * SoundFont::kRate));
    std::vector<float> loop(render.begin(), render.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    // What rings past the end sounds over the next pass's start: the loop is the steady state.
    for (std::size_t i = 2 * frames; i < render.size(); ++i)
        loop[(i - 2 * frames) % (2 * frames)] += render[i];
    // A theme's sections differ in weight (a bare bar at the seam, a full climax): evened out over
    // bars, it keeps its phrasing but neither drops out of the room nor drowns its effects.
    SoundLevels::Even(loop, 2, SoundFont::kRate, kEvenSpan, kEvenLift, kEvenCut);
    float rms = SoundLevels::Rms(loop);
    if (rms <= 0) {
        *error = "the score renders silent";
        return false;
    }
    SoundLevels::Scale(loop, kMusicRms / rms);
    if (!ambience.empty()) {
        std::vector<float> bed;
        if (!MusicAmbience::Make(ambience, frames, SoundFont::kRate, theme.seed, &bed)) {
            *error = "unknown ambience \"" + ambience + "\"";
            return false;
        }
        for (std::size_t i = 0; i < loop.size(); ++i)
            loop[i] += bed[i] * (kAmbienceRms / 0.1f);
    }
    float peak = SoundLevels::Peak(loop);
    if (peak > kPeakCeiling) SoundLevels::Scale(loop, kPeakCeiling / peak);
    *ogg = SoundOgg::Encode(loop, 2, SoundFont::kRate, 0.1f);
    if (ogg->empty()) *error = "the Vorbis encoder refused the loop";
    return !ogg->empty();
}
