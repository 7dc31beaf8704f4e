#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The synthesised part of an effect: one recipe per kind of sound, samples in -1..1.
class SoundSynth {
public:
    static constexpr int kRate = 44100;

    struct Params {
        std::string kind; // chime, drip, beep, zap, click, buzz, ding, alarm, rumble, power
        float seconds = 1;
        float pitch = 440; // base frequency, Hz
        float volume = 0.8f;
    };

    // False for an unknown kind.
    static bool Make(const Params& params, std::vector<float>* samples);
    static std::vector<std::uint8_t> Wav(const std::vector<float>& samples);
};
