#pragma once

#include <cstddef>
#include <vector>

// Measures for levelling sounds against each other: samples in -1..1, any channel count.
namespace SoundLevels {

float Peak(const std::vector<float>& samples);
float Rms(const std::vector<float>& samples);
// The RMS of the loudest window of `window` samples: how loud a short effect sounds.
float LoudestRms(const std::vector<float>& samples, std::size_t window);
void Scale(std::vector<float>& samples, float gain);
// Rides the level of a loop like a hand on the fader: each `block` frames (of `channels`
// interleaved samples) is brought towards the loop's own RMS, measured over `span` blocks
// around it, by at most `lift` up and `cut` down (factors), the gain gliding from block to
// block and round the loop point, so a quiet bar at the seam or a loud climax stays in the mix.
void Even(std::vector<float>& samples, std::size_t channels, std::size_t block, std::size_t span, float lift,
          float cut);

} // namespace SoundLevels
