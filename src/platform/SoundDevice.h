#pragma once

#include <memory>
#include <string>

#include "platform/Result.h"

namespace platform {

inline constexpr long kSoundEventComplete = 1;
inline constexpr long kSoundEventUserAbort = 3;

// One opened sound file, ready to play from its start.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Starts playing; a stream that is playing already keeps playing. Fails for a file that
    // could not be decoded.
    virtual Result Run() = 0;
    virtual Result Stop() = 0;
    // Takes the next pending event (kSoundEventComplete when the sound reached its end);
    // false when there is none.
    virtual bool GetEvent(long* code) = 0;
    // 0 (silent) to 1 (as recorded), for this play and the next; a playing sound changes at once.
    virtual void SetVolume(float volume) = 0;
};

// Opens sound files (WAV, OGG). When a stream finishes, the platform queues an
// EventType::SoundEvent for the main loop; the stream's GetEvent then reports it.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Always returns a stream; one whose file failed to open fails every Run (and logs one
    // line to stderr naming the file).
    virtual std::unique_ptr<SoundStream> Open(const std::string& path) = 0;
};

} // namespace platform
