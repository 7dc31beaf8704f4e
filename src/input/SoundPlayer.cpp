/*
 * Owns sounds on one device and gives them one of two volumes by kind. Callers get plain pointers
 * that stay good while other sounds come and go, since the vector moves just the owning pointers.
 * They die in RemoveSound() or with the player.
 */
#include "input/SoundPlayer.h"

#include <algorithm>

SoundPlayer::SoundPlayer(platform::SoundDevice* device)
    : device_(device)
{}

SoundPlayer::~SoundPlayer() = default;

Sound* SoundPlayer::AddSound(const std::string& file, std::int32_t id, std::int32_t repeatCount, SoundKind kind)
{
    auto sound = std::make_unique<Sound>(device_, id);
    sound->SetRepeatCount(repeatCount);
    sound->SetVolume(VolumeFor(kind));
    sound->Open(file);
    sounds_.push_back({std::move(sound), kind});
    return sounds_.back().sound.get();
}

void SoundPlayer::SetVolumes(float music, float effects)
{
    musicVolume_ = music;
    effectsVolume_ = effects;
    for (const Entry& entry : sounds_)
        entry.sound->SetVolume(VolumeFor(entry.kind));
}

std::int32_t SoundPlayer::RemoveSound(Sound* sound)
{
    if (!sound) return Count();
    // The pointer is compared before it is used, so one that is not registered here is left alone.
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [sound](const Entry& e) { return e.sound.get() == sound; });
    if (it == sounds_.end()) return Count();
    // Closed, not rewound: a sound on its way out needs its file no more.
    sound->Close();
    sounds_.erase(it);
    return Count();
}

Sound* SoundPlayer::FindSound(std::int32_t id) const
{
    for (const Entry& entry : sounds_)
        if (entry.sound->GetId() == id) return entry.sound.get();
    return nullptr;
}

void SoundPlayer::ProcessEvents()
{
    // A sound must not add or remove sounds from inside this call: the loop's iterators would
    // break.
    for (const Entry& entry : sounds_)
        entry.sound->ProcessEvents();
}
