/*
 * Imitates playback with timestamps alone: a stream notes when it started, and Update compares
 * that with the clock to decide when it has ended. Each open sound is one state block, owned by
 * its stream and only watched by the device, so dropping the stream removes it from Update and the
 * queries. A completion reaches the stream's queue only through Update and waits there for
 * GetEvent.
 */
#include "platform/headless/HeadlessSoundDevice.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SoundFile.h"

namespace platform {
namespace {

class HeadlessSoundStream final : public SoundStream {
public:
    explicit HeadlessSoundStream(std::shared_ptr<HeadlessSoundDevice::StreamState> state)
        : state_(std::move(state))
    {}

    // Running a stream that already plays changes nothing; after a stop or an end it starts from
    // the beginning.
    Result Run() override
    {
        if (!state_->decoded) return kFail;
        if (!state_->playing) {
            state_->playing = true;
            state_->start = PlatformNowMs();
            ++state_->runs;
        }
        return kOk;
    }

    // Queues no completion, so a run stopped before Update sees its end never reports one.
    Result Stop() override
    {
        state_->playing = false;
        return kOk;
    }

    void SetVolume(float volume) override { state_->volume = volume; }

    bool GetEvent(long* code) override
    {
        if (state_->events.empty()) return false;
        *code = state_->events.front();
        state_->events.pop_front();
        return true;
    }

private:
    std::shared_ptr<HeadlessSoundDevice::StreamState> state_;
};

} // namespace

std::unique_ptr<SoundStream> HeadlessSoundDevice::Open(const std::string& path)
{
    auto state = std::make_shared<StreamState>();
    state->path = path;
    // An undecodable file still yields a stream, whose Run then fails; a non-null result does not
    // mean it can play.
    const core::Outcome<Milliseconds> duration = ReadSoundDuration(path);
    state->decoded = duration.Ok();
    if (state->decoded)
        state->duration = duration.Value();
    else
        LogFileError(path, duration.Reason());
    std::erase_if(streams_, [](const std::weak_ptr<StreamState>& s) { return s.expired(); });
    streams_.push_back(state);
    return std::make_unique<HeadlessSoundStream>(state);
}

std::size_t HeadlessSoundDevice::Update(Milliseconds now)
{
    std::vector<std::shared_ptr<StreamState>> ended;
    for (const auto& weak : streams_) {
        auto state = weak.lock();
        if (state && state->playing && now - state->start >= state->duration) ended.push_back(state);
    }
    // Unsigned distances from now: the stream that ended longest ago comes first.
    std::stable_sort(ended.begin(), ended.end(), [now](const auto& a, const auto& b) {
        // With now = 1000, ends at 400 and 900 lie 600 and 100 back, so the one at 400 goes first;
        // equal ends keep opening order.
        return now - (a->start + a->duration) > now - (b->start + b->duration);
    });
    for (const auto& state : ended) {
        state->playing = false;
        state->events.push_back(kSoundEventComplete);
    }
    return ended.size();
}

std::vector<std::string> HeadlessSoundDevice::PlayingPaths() const
{
    std::vector<std::string> paths;
    for (const auto& weak : streams_)
        if (auto state = weak.lock(); state && state->playing) paths.push_back(state->path);
    return paths;
}

float HeadlessSoundDevice::VolumeOf(const std::string& path) const
{
    for (const auto& weak : streams_)
        if (auto state = weak.lock(); state && state->path == path) return state->volume;
    return 0.0f;
}

} // namespace platform
