#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Result.h"

namespace platform {

// How long a sound file (WAV with PCM or float samples, Ogg Vorbis) plays, by decoding its
// headers (and, for Vorbis, its pages). Fails with a reason for anything else.
Result ReadSoundDuration(const std::string& path, Milliseconds* duration, std::string* error = nullptr);
// Reads a whole sound file and checks its headers and chunk sizes against its size, so a decoder
// handed `bytes` never meets a length the file cannot hold.
Result ReadSoundFile(const std::string& path, std::vector<std::uint8_t>* bytes, Milliseconds* duration,
                     std::string* error = nullptr);
Result ReadSoundDurationMemory(const std::uint8_t* data, std::size_t size, Milliseconds* duration,
                               std::string* error = nullptr);

} // namespace platform
