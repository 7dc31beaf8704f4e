#pragma once

#include <string>
#include <vector>

#include "sounds/MusicScore.h"

// Plays a score through FluidSynth with the General MIDI soundfont Debian ships, offline and
// sample-exact: the same score always gives the same samples.
class SoundFont {
public:
    static constexpr int kRate = 44100;

    // The soundfont file, or "" when none is installed.
    static std::string Path();
    // Size and name of the soundfont: part of every rendering's cache key.
    static std::string Identity();

    // Interleaved stereo of `score.length + tail` seconds, in -1..1 before any normalising.
    // False with a message when the soundfont cannot be loaded.
    static bool Render(const MusicScore& score, double tail, std::vector<float>* stereo, std::string* error);
};
