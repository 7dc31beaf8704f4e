#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sounds/MusicComposer.h"

// A room's loop: the theme played through the soundfont, its last pass's ringing folded onto
// its start, levelled, with the room's ambience under it, as Ogg Vorbis.
namespace MusicLoop {

inline constexpr float kMusicRms = 0.08f;    // -22 dBFS: a step under the effects at its loudest
inline constexpr float kAmbienceRms = 0.02f; // 12 dB under the music
inline constexpr float kPeakCeiling = 0.89f; // -1 dBFS

bool Make(const MusicTheme& theme, const std::string& ambience, std::vector<std::uint8_t>* ogg, std::string* error);

} // namespace MusicLoop
