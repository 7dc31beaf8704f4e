/*
 * Plays sounds on mixer channels or the music stream, with stream state changed on the main
 * thread. Open gives a stream decoded samples or the file's bytes; Start picks the route from that
 * and stamps each play with a number. The mixer's callbacks and the decode workers touch no
 * stream: they post an SDL event, and FinishChannel or StartDecoded acts on it later. A number
 * that no longer matches belongs to a play already stopped. Stream objects test the shared alive
 * flag before they use the device.
 */
#include "platform/sdl/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/SoundFile.h"

namespace platform {

// Shared by the game's SoundStream and, during a play, by channels_ or musicOwner_, so the data
// the mixer reads stays alive. Both samples and encoded are set once a long sound had to be
// decoded.
struct SdlSoundDevice::StreamState {
    std::string path;
    std::shared_ptr<Samples> samples;
    std::shared_ptr<const Bytes> encoded; // a long sound's file, streamed as it plays
    int channel = -1;
    bool playing = false;
    bool streamed = false; // playing on the music stream
    bool waiting = false;  // run, its samples still being decoded
    float volume = 1.0f;
    std::deque<long> events;
};

namespace {

// Also the size of g_playIds: a fixed array lets the mixer's thread look up a play while the main
// thread resizes channels_.
constexpr int kMaxChannels = 256;
constexpr int kFirstChannels = 16;
constexpr int kDecodeNice = 10;

// The frames drawn meanwhile come first: on two cores a software GL wants both, and a theme
// decoded at a nice of 10 still slowed a room's first frame. Idle scheduling gives the decode
// only the time nothing else wants; where that is refused, the nice does.
void YieldToFrames()
{
    sched_param idle{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDecodeNice);
}

// Shared with the mixer's thread: which play each channel carries, and the event to post.
std::atomic<std::uint32_t> g_playIds[kMaxChannels];
std::atomic<std::uint32_t> g_musicPlayId{0};
std::atomic<std::uint32_t> g_eventType{0};

// Runs on the mixer's thread or a decode worker, from which SDL_PushEvent may be called. The play
// number travels inside the data1 pointer and is cast back on receipt.
void PostReport(int channel, std::uint32_t playId)
{
    SDL_Event event{};
    event.type = g_eventType.load();
    event.user.code = channel;
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(playId));
    SDL_PushEvent(&event);
}

void OnChannelFinished(int channel)
{
    if (channel < 0 || channel >= kMaxChannels) return;
    PostReport(channel, g_playIds[channel].load());
}

void OnMusicFinished()
{
    PostReport(SdlSoundDevice::kMusicChannel, g_musicPlayId.load());
}

std::shared_ptr<Mix_Chunk> DecodeSamples(const std::string& path, const SdlSoundDevice::Bytes& bytes)
{
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        LogFileError(path, Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
}

// Polls without waiting. The future must be valid, which is why Start tests valid() first.
bool IsReady(const SdlSoundDevice::Samples& samples)
{
    return samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class SdlSoundStream final : public SoundStream {
public:
    SdlSoundStream(SdlSoundDevice* device, std::shared_ptr<bool> deviceAlive,
                   std::shared_ptr<SdlSoundDevice::StreamState> state)
        : device_(device),
          deviceAlive_(std::move(deviceAlive)),
          state_(std::move(state))
    {}

    ~SdlSoundStream() override
    {
        if (*deviceAlive_) device_->Stop(*state_);
    }

    // Run fails once the device is gone, while Stop still succeeds because nothing is left to
    // halt.
    Result Run() override { return *deviceAlive_ ? device_->Start(state_) : kFail; }

    Result Stop() override
    {
        if (*deviceAlive_) device_->Stop(*state_);
        return kOk;
    }

    void SetVolume(float volume) override
    {
        // Kept even when nothing plays, because Start applies it once the play has begun.
        state_->volume = volume;
        if (*deviceAlive_ && state_->playing) device_->ApplyVolume(*state_);
    }

    // Hands out one event per call, oldest first. On an empty queue it returns false and leaves
    // code untouched.
    bool GetEvent(long* code) override
    {
        if (state_->events.empty()) return false;
        *code = state_->events.front();
        state_->events.pop_front();
        return true;
    }

private:
    SdlSoundDevice* device_;
    std::shared_ptr<bool> deviceAlive_;
    std::shared_ptr<SdlSoundDevice::StreamState> state_;
};

// A failed open takes back its own audio start, so the constructor's second attempt starts the
// subsystem afresh and picks up the changed driver.
bool OpenMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

SdlSoundDevice::SdlSoundDevice(std::uint32_t eventType)
{
    g_eventType = eventType;
    Mix_Init(MIX_INIT_OGG);
    open_ = OpenMixer();
    if (!open_) {
        // Without a sound card the game still needs sounds to end on time.
        std::string why = SDL_GetError();
        // The error text is copied before this because the second attempt can replace it.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenMixer();
        LogError("no sound device (" + why + ")" + (open_ ? "; sounds play silently" : "; sounds are off"));
    }
    if (open_) {
        Mix_AllocateChannels(kFirstChannels);
        channels_.resize(kFirstChannels);
        Mix_ChannelFinished(&OnChannelFinished);
        Mix_HookMusicFinished(&OnMusicFinished);
    }
}

SdlSoundDevice::~SdlSoundDevice()
{
    *alive_ = false;
    // A decode still running uses the mixer.
    for (Worker& worker : workers_)
        worker.thread.join();
    if (!open_) return;
    // The callbacks are removed first so that the halts below post no reports. The music is freed
    // before the mixer closes.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    if (musicOwner_) musicOwner_->playing = false;
    StopStreamed();
    Mix_HaltChannel(-1);
    for (auto& owner : channels_)
        if (owner) owner->playing = false;
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundStream> SdlSoundDevice::Open(const std::string& path)
{
    auto state = std::make_shared<StreamState>();
    state->path = path;
    if (open_) Load(*state);
    return std::make_unique<SdlSoundStream>(this, alive_, state);
}

void SdlSoundDevice::Load(StreamState& stream)
{
    // A sound that repeats is opened again at each end: while a stream still holds the file's
    // samples or bytes they are shared, so a theme loops without reading it again.
    if ((stream.samples = decoded_[stream.path].lock())) return;
    if ((stream.encoded = encoded_[stream.path].lock())) return;
    // The lookups above insert an empty entry for a new path, and entries outlast the streams that
    // shared them. Both kinds count as expired and go here.
    std::erase_if(
        decoded_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(encoded_, [](const auto& entry) { return entry.second.expired(); });
    // The mixer trusts chunk sizes: a data chunk that claims 4 GiB gets a 4 GiB buffer. Sizes
    // are checked against the file first, and the mixer decodes the bytes already read.
    core::Outcome<SoundFileContents> file = ReadSoundFile(stream.path);
    if (!file) {
        LogFileError(stream.path, file.Reason());
        return;
    }
    Bytes bytes = std::move(file.Value().bytes);
    // A sound of 9999 ms is decoded at once on this thread; one of 10000 ms keeps just its bytes.
    if (file.Value().duration >= kDecodeAheadMs) {
        stream.encoded = std::make_shared<const Bytes>(std::move(bytes));
        encoded_[stream.path] = stream.encoded;
        return;
    }
    // The promise is fulfilled before Load returns, so a short sound uses the same future type as
    // a worker's result and Start finds it ready.
    std::promise<std::shared_ptr<Mix_Chunk>> promise;
    stream.samples = std::make_shared<Samples>(promise.get_future().share());
    promise.set_value(DecodeSamples(stream.path, bytes));
    decoded_[stream.path] = stream.samples;
}

std::shared_ptr<SdlSoundDevice::Samples> SdlSoundDevice::DecodeAhead(const std::string& path,
                                                                     std::shared_ptr<const Bytes> bytes)
{
    if (std::shared_ptr<Samples> shared = decoded_[path].lock()) return shared;
    std::promise<std::shared_ptr<Mix_Chunk>> promise;
    auto samples = std::make_shared<Samples>(promise.get_future().share());
    // The thread holds its own reference to the bytes, so they survive the stream going away
    // during the decode. The result is set before the report is posted: in the other order
    // StartDecoded could run too early, and this worker would send no second report.
    workers_.push_back({*samples, std::thread([path, bytes = std::move(bytes), promise = std::move(promise)]() mutable {
                            YieldToFrames();
                            promise.set_value(DecodeSamples(path, *bytes));
                            PostReport(kDecodedReport, 0);
                        })});
    decoded_[path] = samples;
    return samples;
}

void SdlSoundDevice::StartDecoded()
{
    // A worker whose samples are ready has only its report left to send.
    std::erase_if(workers_, [](Worker& worker) {
        if (!IsReady(worker.samples)) return false;
        worker.thread.join();
        return true;
    });
    std::vector<std::weak_ptr<StreamState>> waiting;
    // The list is emptied into a local one first, because the loop may add streams to waiting_
    // again.
    waiting.swap(waiting_);
    for (const std::weak_ptr<StreamState>& entry : waiting) {
        std::shared_ptr<StreamState> stream = entry.lock();
        // A stream that was stopped and run again can be listed twice. Its first entry clears
        // waiting when it starts, so the second is skipped.
        if (!stream || !stream->waiting) continue;
        if (!IsReady(*stream->samples)) {
            waiting_.push_back(entry);
            continue;
        }
        stream->waiting = false;
        Start(stream);
    }
}

int SdlSoundDevice::FreeChannel()
{
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i]) return static_cast<int>(i);
    // With 16 channels all busy the mixer grows to 32 and channel 16, the first new one, is
    // returned. At 256 busy channels the answer is -1.
    if (channels_.size() >= kMaxChannels) return -1;
    std::size_t grown = std::min<std::size_t>(channels_.size() * 2, kMaxChannels);
    int first = static_cast<int>(channels_.size());
    Mix_AllocateChannels(static_cast<int>(grown));
    channels_.resize(grown);
    return first;
}

Result SdlSoundDevice::Start(const std::shared_ptr<StreamState>& stream)
{
    if (!open_) return kFail;
    if (stream->playing || stream->waiting) return kOk;
    // Samples from an earlier decode win over the bytes, so such a stream plays on a channel even
    // when the music stream is free.
    if (stream->encoded && !stream->samples) {
        if (!musicOwner_) return StartStreamed(stream);
        // Another theme holds the one music stream (a change of room that overlaps them).
        stream->samples = DecodeAhead(stream->path, stream->encoded);
    }
    if (!stream->samples || !stream->samples->valid()) return kFail;
    if (!IsReady(*stream->samples)) {
        stream->waiting = true;
        waiting_.push_back(stream);
        return kOk;
    }
    Mix_Chunk* chunk = stream->samples->get().get();
    if (!chunk) return kFail;
    int channel = FreeChannel();
    if (channel < 0) return kFail;
    // Set before playback starts, because the mixer's thread may report the end of a very short
    // sound before Mix_PlayChannel returns here. Zero stands for no current play.
    g_playIds[channel] = nextPlayId_++;
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        g_playIds[channel] = 0;
        return kFail;
    }
    channels_[static_cast<std::size_t>(channel)] = stream;
    stream->channel = channel;
    stream->playing = true;
    ApplyVolume(*stream);
    return kOk;
}

Result SdlSoundDevice::StartStreamed(const std::shared_ptr<StreamState>& stream)
{
    // The mixer reads these bytes as it plays. musicOwner_ keeps the stream, and with it the
    // bytes, until StopStreamed has freed the music.
    const Bytes& bytes = *stream->encoded;
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music) {
        LogFileError(stream->path, Mix_GetError());
        return kFail;
    }
    g_musicPlayId = nextPlayId_++;
    if (Mix_PlayMusic(music, 0) < 0) {
        g_musicPlayId = 0;
        Mix_FreeMusic(music);
        return kFail;
    }
    music_ = music;
    musicOwner_ = stream;
    stream->playing = true;
    stream->streamed = true;
    ApplyVolume(*stream);
    return kOk;
}

void SdlSoundDevice::StopStreamed()
{
    // The report the halt posts carries no current play, so it is dropped.
    g_musicPlayId = 0;
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (musicOwner_) musicOwner_->streamed = false;
    musicOwner_.reset();
}

void SdlSoundDevice::ApplyVolume(const StreamState& stream)
{
    const float volume = std::clamp(stream.volume, 0.0f, 1.0f);
    // Adding a half rounds to the nearest level: with a maximum of 128, a volume of 0.7 gives 89.6
    // + 0.5, cut to 90.
    const int level = static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
    if (stream.streamed)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(stream.channel, level);
}

void SdlSoundDevice::Stop(StreamState& stream)
{
    stream.waiting = false;
    if (!stream.playing) return;
    if (stream.streamed) {
        stream.playing = false;
        StopStreamed();
        return;
    }
    int channel = stream.channel;
    stream.playing = false;
    stream.channel = -1;
    channels_[static_cast<std::size_t>(channel)].reset();
    // The report the halt posts carries no current play, so it is dropped.
    g_playIds[channel] = 0;
    Mix_HaltChannel(channel);
}

// A report can wait in the event queue while its channel is reused. If play 5 has ended but the
// channel now carries play 6, the numbers differ and the report is dropped, so the new sound is
// not marked complete.
bool SdlSoundDevice::FinishChannel(int channel, std::uint32_t playId)
{
    if (channel == kMusicChannel) {
        if (!musicOwner_ || playId == 0 || g_musicPlayId != playId) return false;
        musicOwner_->playing = false;
        musicOwner_->events.push_back(kSoundEventComplete);
        StopStreamed();
        return true;
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size() || playId == 0) return false;
    std::shared_ptr<StreamState>& owner = channels_[static_cast<std::size_t>(channel)];
    if (!owner || g_playIds[channel] != playId) return false;
    owner->playing = false;
    owner->channel = -1;
    owner->events.push_back(kSoundEventComplete);
    owner.reset();
    return true;
}

} // namespace platform
