#pragma once

#include <cstdint>
#include <string>

#include "sounds/MusicScore.h"

// Writes a room's theme from a few choices in content/sounds.json: a motif grown from the
// seed, sequenced over chord progressions, in sections that vary it (an octave up, turned
// upside down, left out), over a voice-led pad and a bass. Whole bars, at least `seconds`
// long, so the piece loops on a bar line.
struct MusicTheme {
    std::string mode = "minor"; // minor, dorian, phrygian, harmonic
    int key = 57;               // MIDI key of the tonic, near the melody's register
    double tempo = 72;          // beats a minute, four beats a bar
    double seconds = 96;        // at least this long
    std::uint32_t seed = 1;
    int lead = 0, pad = 48, bass = 32; // General MIDI programs
    int pulse = -1;                    // an ostinato in eighths, or -1
    bool tick = false;                 // a wood block on every beat, a clock running down
    int leadLevel = 96;                // channel volumes, 0-127
    int padLevel = 80;
    int bassLevel = 90;
};

namespace MusicComposer {

MusicScore Compose(const MusicTheme& theme);

} // namespace MusicComposer
