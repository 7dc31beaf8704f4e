#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sounds/SoundSynth.h"

// One effect: a synthesised kind (SoundSynth) with soundfont notes layered over it, levelled
// so that every effect sounds about as loud as the others, as 16-bit mono WAV.
struct EffectRecipe {
    struct Layer {
        int program = 0; // General MIDI; with `drums`, the kit and keys are drum notes
        bool drums = false;
        std::vector<int> keys; // played one after another, `step` seconds apart
        double step = 0;
        double delay = 0;    // seconds before the first note
        double length = 0.5; // each note's hold
        int velocity = 100;
        float gain = 1; // against the synthesised part
    };
    SoundSynth::Params synth; // kind "" for soundfont layers alone
    std::vector<Layer> layers;
};

namespace SoundEffect {

inline constexpr float kLoudness = 0.18f;    // RMS of the loudest 0.4 s, about -15 dBFS
inline constexpr float kPeakCeiling = 0.89f; // -1 dBFS

bool Make(const EffectRecipe& recipe, std::vector<std::uint8_t>* wav, std::string* error);

} // namespace SoundEffect
