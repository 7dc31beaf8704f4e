#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SoundDevice.h"

namespace platform {

// Silent sounds on the manual clock: a stream "plays" for its file's decoded length and, once
// the clock has passed its end, gets a complete event (and the platform a SoundEvent).
class HeadlessSoundDevice final : public SoundDevice {
public:
    // What a stream shares with the device; the stream owns it, the device watches it.
    struct StreamState {
        std::string path;
        bool decoded = false;
        Milliseconds duration = 0;
        bool playing = false;
        Milliseconds start = 0;
        std::deque<long> events;
        std::uint32_t runs = 0; // successful starts, for tests
        float volume = 1.0f;
    };

    std::unique_ptr<SoundStream> Open(const std::string& path) override;

    // Ends every playing stream whose end the clock `now` has reached, in order of their
    // ends; returns how many ended (one SoundEvent each).
    std::size_t Update(Milliseconds now);
    // The streams still alive that are playing now.
    std::vector<std::string> PlayingPaths() const;
    // The volume of the first live stream of that file; 0 when there is none.
    float VolumeOf(const std::string& path) const;

private:
    std::vector<std::weak_ptr<StreamState>> streams_;
};

} // namespace platform
