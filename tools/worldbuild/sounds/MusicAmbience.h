#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The quiet bed of a room's sound under its music: mine (drips, a distant rumble), hum (the
// teleportation centre's mains and coils), machines (the lounge's whirring and blips), colony
// (air in the ducts, far-off knocks), hall (still air), wind, alarm (a low throb), deep.
namespace MusicAmbience {

// Interleaved stereo at `rate`, exactly `frames` long and seamless when looped; RMS 1/10.
// False for an unknown kind.
bool Make(const std::string& kind, std::size_t frames, int rate, std::uint32_t seed, std::vector<float>* stereo);

} // namespace MusicAmbience
