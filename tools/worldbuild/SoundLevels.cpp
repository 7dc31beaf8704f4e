/*
 * Measures and scales sample vectors without keeping any state; channels are not told apart, so
 * each value of interleaved stereo counts as a sample.
 */
#include "SoundLevels.h"

#include <algorithm>
#include <cmath>

float SoundLevels::Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

float SoundLevels::Rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (float v : samples)
        sum += static_cast<double>(v) * v;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float SoundLevels::LoudestRms(const std::vector<float>& samples, std::size_t window)
{
    // With 100 samples a window of 400 shrinks to 100, which gives the RMS of the whole sound; the
    // lower bound of 1 keeps the divisor above zero.
    window = std::clamp<std::size_t>(window, 1, std::max<std::size_t>(samples.size(), 1));
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        // Drops the sample leaving the window: with a window of 3, step 3 removes sample 0 and
        // leaves 1 to 3.
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    if (samples.size() < window) loudest = sum;
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

void SoundLevels::Scale(std::vector<float>& samples, float gain)
{
    for (float& v : samples)
        v *= gain;
}
