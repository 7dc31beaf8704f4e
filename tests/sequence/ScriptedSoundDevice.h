#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/SoundDevice.h"

// Sounds that play until the test finishes them. Every stream opened on one path shares that
// path's track (a sound reopens its stream when a play ends), and a track may run a callback
// when it starts, which lets a test act from inside a command.
class ScriptedSoundDevice final : public platform::SoundDevice {
public:
    struct Track {
        bool playing = false;
        int runs = 0;
        std::deque<long> events;
        std::function<void()> onRun;
    };

    std::unique_ptr<platform::SoundStream> Open(const std::string& path) override
    {
        return std::make_unique<Stream>(&tracks_[path]);
    }

    Track& TrackOf(const std::string& path) { return tracks_[path]; }

    // The play reached its end: the stream reports it at the next event processing.
    void Finish(const std::string& path)
    {
        Track& track = tracks_[path];
        track.playing = false;
        track.events.push_back(platform::kSoundEventComplete);
    }

private:
    class Stream final : public platform::SoundStream {
    public:
        explicit Stream(Track* track)
            : track_(track)
        {}
        platform::Result Run() override
        {
            track_->playing = true;
            ++track_->runs;
            if (track_->onRun) track_->onRun();
            return platform::kOk;
        }
        platform::Result Stop() override
        {
            track_->playing = false;
            return platform::kOk;
        }
        void SetVolume(float) override {}
        bool GetEvent(long* code) override
        {
            if (track_->events.empty()) return false;
            *code = track_->events.front();
            track_->events.pop_front();
            return true;
        }

    private:
        Track* track_;
    };

    std::map<std::string, Track> tracks_;
};
