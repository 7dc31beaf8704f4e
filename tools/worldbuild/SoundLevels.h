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

} // namespace SoundLevels
