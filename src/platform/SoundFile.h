#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "platform/Clock.h"

namespace platform {

// A sound file's bytes, and how long they play.
struct SoundFileContents {
    std::vector<std::uint8_t> bytes;
    Milliseconds duration = 0;
};

// How long a sound file (WAV with PCM or float samples, Ogg Vorbis) plays, by decoding its
// headers (and, for Vorbis, its pages). The reason for anything else.
core::Outcome<Milliseconds> ReadSoundDuration(const std::string& path);
// Reads a whole sound file and checks its headers and chunk sizes against its size, so a decoder
// handed its bytes never meets a length the file cannot hold.
core::Outcome<SoundFileContents> ReadSoundFile(const std::string& path);
core::Outcome<Milliseconds> ReadSoundDurationMemory(const std::uint8_t* data, std::size_t size);

} // namespace platform
