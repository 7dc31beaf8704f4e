/*
 * Synthesises a looping stereo background. Make picks a recipe by kind, and Rumble, Hum and
 * Scatter each add a layer into one shared Bed, which runs two seconds past the loop. Close then
 * folds that excess over the start and sets the loudness, so it has to come last. One generator
 * feeds the noisy layers in turn, so their order is part of what a seed produces.
 */
#include "sounds/MusicAmbience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185307179586;

class AmbienceNoise {
public:
    explicit AmbienceNoise(std::uint32_t seed)
        : state_(seed * 747796405u + 2891336453u)
    {}
    float Next()
    {
        // The top 24 bits fit a float exactly, so the result runs from -1 up to but not including
        // 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One channel, built `extra` samples longer than the loop so its end can be crossfaded into
// its start.
struct Bed {
    // Declared ahead of the vectors because members are initialised in declaration order and left
    // and right are sized from extra.
    std::size_t frames, extra;
    int rate;
    std::vector<float> left, right;

    Bed(std::size_t n, int r)
        : frames(n),
          extra(static_cast<std::size_t>(r) * 2),
          rate(r),
          left(n + extra),
          right(n + extra)
    {}
    double Seconds() const { return static_cast<double>(frames) / rate; }
    // A frequency near `hz` that completes whole cycles in the loop.
    double Periodic(double hz) const { return std::max(1.0, std::round(hz * Seconds())) / Seconds(); }
};

// Low-passed noise, a different stream on each side, swelling `swells` times a loop.
void Rumble(Bed& bed, AmbienceNoise& noise, double cutoff, float level, int swells)
{
    // One-pole low-pass coefficient: 45 Hz at 44100 samples a second gives about 0.0064. Each side
    // runs two such stages in series for a steeper cut.
    const float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / bed.rate));
    float l1 = 0, l2 = 0, r1 = 0, r2 = 0;
    for (std::size_t i = 0; i < bed.left.size(); ++i) {
        double t = static_cast<double>(i) / bed.rate;
        // Moves between 0.3 and 1; a whole number of swells returns it to the same point when the
        // loop restarts.
        float swell = static_cast<float>(0.65 + 0.35 * std::sin(kTwoPi * swells * t / bed.Seconds()));
        l1 += a * (noise.Next() - l1);
        l2 += a * (l1 - l2);
        r1 += a * (noise.Next() - r1);
        r2 += a * (r1 - r2);
        bed.left[i] += level * swell * l2;
        bed.right[i] += level * swell * r2;
    }
}

void Hum(Bed& bed, double hz, float level, std::initializer_list<float> harmonics)
{
    // Whole cycles bring the tone back to its starting phase: 41 Hz over 10.01 s is 410.41 cycles,
    // so 410 are used, about 40.96 Hz. Harmonics are whole multiples, so they close too.
    const double f = bed.Periodic(hz);
    for (std::size_t i = 0; i < bed.left.size(); ++i) {
        double t = static_cast<double>(i) / bed.rate;
        float v = 0;
        int h = 1;
        for (float weight : harmonics)
            v += weight * static_cast<float>(std::sin(kTwoPi * f * h++ * t));
        bed.left[i] += level * v;
        bed.right[i] += level * v * 0.9f;
    }
}

// Short pitched events at seeded places, wrapped round the loop: drips, knocks, blips.
void Scatter(Bed& bed, AmbienceNoise& noise, int count, double hz, double decay, float level, bool falling)
{
    // Six decay times, where the envelope is down to about 0.0025 of its start.
    const auto len = static_cast<std::size_t>(bed.rate * decay * 6);
    for (int k = 0; k < count; ++k) {
        auto at = static_cast<std::size_t>((noise.Next() * 0.5f + 0.5f) * static_cast<float>(bed.frames));
        float pan = 0.5f + 0.4f * noise.Next();
        double pitch = hz * (1 + 0.25 * noise.Next());
        float gain = level * (0.6f + 0.4f * std::fabs(noise.Next()));
        for (std::size_t i = 0; i < len; ++i) {
            double t = static_cast<double>(i) / bed.rate;
            double f = falling ? pitch * (1 + 2.5 * std::exp(-t * 60)) : pitch;
            float v = gain * static_cast<float>(std::exp(-t / decay) * std::sin(kTwoPi * f * t));
            std::size_t j = (at + i) % bed.frames;
            bed.left[j] += v * (1 - pan);
            bed.right[j] += v * pan;
        }
    }
}

// Folds the extra end over the start with an equal-power crossfade, then scales to RMS 0.1.
void Close(Bed& bed, std::vector<float>* stereo)
{
    // At i = 0 the output is wholly the sample at index frames, which follows the loop's last one,
    // so the jump back is continuous. The squares of in and out add up to 1, which holds the power
    // of unrelated noise steady.
    for (std::size_t i = 0; i < bed.extra; ++i) {
        double u = static_cast<double>(i) / bed.extra;
        auto in = static_cast<float>(std::sin(u * kTwoPi / 4)), out = static_cast<float>(std::cos(u * kTwoPi / 4));
        bed.left[i] = in * bed.left[i] + out * bed.left[bed.frames + i];
        bed.right[i] = in * bed.right[i] + out * bed.right[bed.frames + i];
    }
    double sum = 0;
    for (std::size_t i = 0; i < bed.frames; ++i)
        sum += bed.left[i] * bed.left[i] + bed.right[i] * bed.right[i];
    // A silent bed gets gain 0, not a division by zero. MusicLoop divides by the same 0.1 when
    // mixing, so change both together.
    const float gain = sum > 0 ? static_cast<float>(0.1 / std::sqrt(sum / (2.0 * bed.frames))) : 0;
    stereo->resize(bed.frames * 2);
    for (std::size_t i = 0; i < bed.frames; ++i) {
        (*stereo)[2 * i] = gain * bed.left[i];
        (*stereo)[2 * i + 1] = gain * bed.right[i];
    }
}

} // namespace

bool MusicAmbience::Make(const std::string& kind, std::size_t frames, int rate, std::uint32_t seed,
                         std::vector<float>* stereo)
{
    Bed bed(frames, rate);
    AmbienceNoise noise(seed);
    // Levels only balance the layers within a recipe, since Close rescales the sum. Event counts
    // follow the length: 96 s at one per 2.5 s makes 38.
    if (kind == "mine") {
        Rumble(bed, noise, 45, 1.0f, 3);
        Scatter(bed, noise, static_cast<int>(bed.Seconds() / 2.5), 900, 0.035, 0.25f, true);
    } else if (kind == "hum") {
        Hum(bed, 50, 0.4f, {1.0f, 0.5f, 0.35f, 0.1f, 0.2f});
        Rumble(bed, noise, 2500, 0.08f, 5);
    } else if (kind == "machines") {
        Hum(bed, 118, 0.15f, {0.6f, 0.3f, 0.2f});
        Rumble(bed, noise, 400, 0.5f, 7);
        Scatter(bed, noise, static_cast<int>(bed.Seconds() / 4), 1400, 0.05, 0.12f, false);
    } else if (kind == "colony") {
        Rumble(bed, noise, 220, 0.9f, 4);
        Scatter(bed, noise, static_cast<int>(bed.Seconds() / 6), 140, 0.08, 0.3f, false);
    } else if (kind == "hall") {
        Rumble(bed, noise, 90, 1.0f, 2);
        Hum(bed, 41, 0.05f, {1.0f});
    } else if (kind == "wind") {
        Rumble(bed, noise, 600, 0.6f, 5);
        Rumble(bed, noise, 80, 0.8f, 3);
    } else if (kind == "alarm") {
        Hum(bed, 55, 0.35f, {1.0f, 0.6f, 0.3f});
        Rumble(bed, noise, 150, 0.6f, 12);
    } else if (kind == "deep") {
        Rumble(bed, noise, 30, 1.0f, 2);
        Hum(bed, 31, 0.25f, {1.0f, 0.3f});
    } else {
        // Nothing has been written to stereo at this point.
        return false;
    }
    Close(bed, stereo);
    return true;
}
