#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/SoundDevice.h"

// Music follows the music volume and its mute; everything else the effects volume.
enum class SoundKind { Effect, Music };

// One registered sound file with its repeat count. Each play runs on a freshly opened stream
// so that it starts at the beginning of the file.
class Sound {
public:
    Sound(platform::SoundDevice* device, std::int32_t id);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Rebuilds the stream for the file; false when no stream could be made.
    bool Open(const std::string& file);
    // Counts a play even when the stream refuses to run.
    void Play();
    // Stops, reopens, and plays again while repeats remain (for ever with repeat count -1).
    void EndPlay();
    void ResetPlayCount() { playCount_ = 0; }
    void Close();
    // Handles the stream's pending events; a finished play goes through EndPlay.
    void ProcessEvents();
    // Kept for every later play.
    void SetVolume(float volume);

    bool IsPlaying() const { return playing_; }
    std::int32_t GetId() const { return id_; }
    std::int32_t RepeatCount() const { return repeatCount_; }
    void SetRepeatCount(std::int32_t count) { repeatCount_ = count; }
    std::int32_t PlayCount() const { return playCount_; }
    void SetPlayCount(std::int32_t count) { playCount_ = count; }
    const std::string& FileName() const { return fileName_; }

private:
    platform::SoundDevice* device_;
    std::unique_ptr<platform::SoundStream> stream_;
    std::int32_t repeatCount_ = 0;
    std::int32_t playCount_ = 0;
    bool playing_ = false;
    bool runFailed_ = false;
    float volume_ = 1.0f;
    std::int32_t id_;
    std::string fileName_;
};
