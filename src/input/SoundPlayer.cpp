#include "input/SoundPlayer.h"

#include <algorithm>

SoundPlayer::SoundPlayer(platform::SoundDevice* device)
    : device_(device)
{}

SoundPlayer::~SoundPlayer() = default;

Sound* SoundPlayer::AddSound(const std::string& file, std::int32_t id, std::int32_t repeatCount)
{
    auto sound = std::make_unique<Sound>(device_, id);
    sound->SetRepeatCount(repeatCount);
    sound->Open(file);
    sounds_.push_back(std::move(sound));
    return sounds_.back().get();
}

std::int32_t SoundPlayer::RemoveSound(Sound* sound)
{
    if (!sound) return Count();
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [sound](const auto& s) { return s.get() == sound; });
    if (it == sounds_.end()) return Count();
    sound->EndPlay();
    sounds_.erase(it);
    return Count();
}

Sound* SoundPlayer::FindSound(std::int32_t id) const
{
    for (const auto& sound : sounds_) {
        if (sound->GetId() == id) return sound.get();
    }
    return nullptr;
}

void SoundPlayer::ProcessEvents()
{
    for (const auto& sound : sounds_)
        sound->ProcessEvents();
}
