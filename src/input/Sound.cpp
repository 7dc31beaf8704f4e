#include "input/Sound.h"

Sound::Sound(platform::SoundDevice* device, std::int32_t id)
    : device_(device),
      id_(id)
{}

Sound::~Sound()
{
    Close();
}

bool Sound::Open(const std::string& file)
{
    Close();
    if (!device_) return false;
    stream_ = device_->Open(file);
    if (!stream_) return false;
    stream_->SetVolume(volume_);
    fileName_ = file;
    return true;
}

void Sound::SetVolume(float volume)
{
    volume_ = volume;
    if (stream_) stream_->SetVolume(volume);
}

void Sound::Close()
{
    stream_.reset();
    playing_ = false;
}

void Sound::Play()
{
    if (!stream_) return;
    runFailed_ = platform::Failed(stream_->Run());
    if (!runFailed_) playing_ = true;
    ++playCount_;
}

void Sound::EndPlay()
{
    if (!stream_) return;
    stream_->Stop();
    playing_ = false;
    // A file that cannot play needs no rewinding; reopening it would only repeat its complaint.
    if (!runFailed_) Open(fileName_);
    if (playCount_ <= repeatCount_ || repeatCount_ == -1) Play();
}

void Sound::ProcessEvents()
{
    long code = 0;
    // EndPlay replaces the stream; the new one has no events yet, so the loop ends there.
    while (stream_ && stream_->GetEvent(&code))
        if (code == platform::kSoundEventComplete || code == platform::kSoundEventUserAbort) EndPlay();
}
