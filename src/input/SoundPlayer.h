#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/Sound.h"
#include "platform/SoundDevice.h"

// The registered sounds, in registration order. Ids need not be unique: lookups take the
// first match.
class SoundPlayer {
public:
    explicit SoundPlayer(platform::SoundDevice* device);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Registered even when the file cannot be opened (it then never plays).
    Sound* AddSound(const std::string& file, std::int32_t id, std::int32_t repeatCount,
                    SoundKind kind = SoundKind::Effect);
    // Ends the sound's play and deletes it; returns the number of sounds left. Null does nothing.
    std::int32_t RemoveSound(Sound* sound);
    Sound* FindSound(std::int32_t id) const;
    // Lets every sound handle its finished plays; called on the platform's sound event.
    void ProcessEvents();
    std::int32_t Count() const { return static_cast<std::int32_t>(sounds_.size()); }
    // 0 to 1 each; sounds registered later take them too.
    void SetVolumes(float music, float effects);

private:
    struct Entry {
        std::unique_ptr<Sound> sound;
        SoundKind kind;
    };
    float VolumeFor(SoundKind kind) const { return kind == SoundKind::Music ? musicVolume_ : effectsVolume_; }

    platform::SoundDevice* device_;
    std::vector<Entry> sounds_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};
