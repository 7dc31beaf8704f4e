#pragma once

#include <cstdint>
#include <vector>

// Ogg Vorbis encoding of interleaved float samples, with a fixed stream serial so the same
// samples always make the same bytes.
namespace SoundOgg {

// Empty when the encoder refuses the format.
std::vector<std::uint8_t> Encode(const std::vector<float>& interleaved, int channels, int rate, float quality);

} // namespace SoundOgg
