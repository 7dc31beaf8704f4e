#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The synthesiser behind SoundBank: one function per kind of sound, samples in -1..1.
class SoundSynth {
public:
    static constexpr int kRate = 22050;

    struct Params {
        std::string kind; // chime, drip, beep, zap, click, buzz, ding, alarm, rumble, power, music
        float seconds = 1;
        float pitch = 440; // base frequency, Hz
        std::string mood;  // music: colony, mine, menu, dread
        float volume = 0.8f;
    };

    // False for an unknown kind.
    static bool Make(const Params& params, std::vector<float>* samples);
    static std::vector<std::uint8_t> Wav(const std::vector<float>& samples);
};
