/*
 * Measures loudness and applies gain to plain sample buffers, keeping no state between calls. The
 * measures only read, while Scale and Even change the buffer in place. Squares are summed in
 * double, because long sounds added up in float would lose precision. Empty or silent input
 * measures 0, so a caller has to test the result before dividing by it.
 */
#include "sounds/SoundLevels.h"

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
    // A window longer than the sound shrinks to the sound's length and 0 becomes 1, so the
    // division at the end is by at least 1.
    window = std::clamp<std::size_t>(window, 1, std::max<std::size_t>(samples.size(), 1));
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        // The sample leaving the window is taken off the running sum, so the cost does not grow
        // with the window.
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Only full windows compete: with a window of 3, the first sum compared is at i = 2.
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

void SoundLevels::Even(std::vector<float>& samples, std::size_t channels, std::size_t block, std::size_t span,
                       float lift, float cut)
{
    const std::size_t frames = samples.size() / std::max<std::size_t>(channels, 1);
    const std::size_t blocks = block ? frames / block : 0;
    // With fewer than two whole blocks there is nothing to even out, and the samples stay as they
    // are.
    if (blocks < 2 || span == 0) return;
    std::vector<double> energy(blocks, 0);
    for (std::size_t f = 0; f < blocks * block; ++f)
        for (std::size_t c = 0; c < channels; ++c)
            energy[f / block] += static_cast<double>(samples[f * channels + c]) * samples[f * channels + c];
    double total = 0;
    for (double e : energy)
        total += e;
    const double target = total / static_cast<double>(blocks);
    if (target <= 0) return;
    std::vector<float> gain(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        double around = 0;
        // The neighbours wrap round the loop: with 8 blocks and a span of 4, block 0 is averaged
        // over blocks 6, 7, 0 and 1.
        for (std::size_t k = 0; k < span; ++k)
            around += energy[(b + blocks + k - span / 2) % blocks];
        around /= static_cast<double>(span);
        // Energy goes with the square of the amplitude, hence the root: surroundings at a quarter
        // of the target ask for a gain of 2. Complete silence asks for `lift`, which spares a
        // division by zero.
        const double wanted = around > 0 ? std::sqrt(target / around) : lift;
        gain[b] = static_cast<float>(std::clamp(wanted, static_cast<double>(cut), static_cast<double>(lift)));
    }
    // Linear between block centres; the frames past the last whole block share the loop's seam.
    for (std::size_t f = 0; f < frames; ++f) {
        // Counts in blocks from the centre of block 0. With blocks of 100 frames, frame 0 lies at
        // -0.495, so it mixes the gains of the last block and block 0 about evenly.
        const double at = (static_cast<double>(f) + 0.5) / static_cast<double>(block) - 0.5;
        const double floorAt = std::floor(at);
        const double t = at - floorAt;
        const auto b0 =
            static_cast<std::size_t>(static_cast<long long>(floorAt) + static_cast<long long>(blocks)) % blocks;
        const float g = static_cast<float>((1 - t) * gain[b0] + t * gain[(b0 + 1) % blocks]);
        for (std::size_t c = 0; c < channels; ++c)
            samples[f * channels + c] *= g;
    }
}
