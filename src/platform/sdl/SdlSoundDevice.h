#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"
#include "platform/SoundDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Sounds through SDL2_mixer: every playing stream has a channel of its own. The mixer reports
// a finished channel on its audio thread; that report travels as an SDL event to the main
// thread, where FinishChannel turns it into the stream's complete event.
// Long sounds (a room's theme) are streamed: the mixer's one music stream decodes them as they
// play from the file's bytes, where a minute and a half of decoded Vorbis is 17 MiB. A long
// sound run while another one holds the music stream is decoded whole on a worker thread
// instead (decoding it takes longer than several frames); a stream run before its samples are
// ready starts when the worker's report (the same SDL event, channel kDecodedReport) reaches
// StartDecoded. The music stream's end comes as channel kMusicChannel.
class SdlSoundDevice final : public SoundDevice {
public:
    struct StreamState;
    using Samples = std::shared_future<std::shared_ptr<Mix_Chunk>>;

    // Sounds at least this long are streamed, or decoded off the main thread.
    static constexpr long kDecodeAheadMs = 10000;
    static constexpr int kDecodedReport = -1;
    static constexpr int kMusicChannel = -2;
    using Bytes = std::vector<std::uint8_t>;

    // Opens the audio device (falling back to a silent one that keeps time when there is no
    // sound card). `eventType` is the registered SDL event the finish reports use.
    SdlSoundDevice(std::uint32_t eventType);
    ~SdlSoundDevice() override;

    std::unique_ptr<SoundStream> Open(const std::string& path) override;

    // Handles one finish report; true when a stream of this device really ended (the report
    // of a stream that was stopped or replaced in between is dropped).
    bool FinishChannel(int channel, std::uint32_t playId);
    // Starts the streams that were run while their samples were still being decoded.
    void StartDecoded();

    bool Ready() const { return open_; }
    Result Start(const std::shared_ptr<StreamState>& stream);
    void Stop(StreamState& stream);
    void ApplyVolume(const StreamState& stream);

private:
    int FreeChannel();
    // Plays a long sound on the music stream, which no other stream holds.
    Result StartStreamed(const std::shared_ptr<StreamState>& stream);
    void StopStreamed();
    // Gives the stream its file's samples (a short sound) or bytes (a long one), shared with
    // the streams still holding them. Samples hold null (said on stderr) when the file cannot
    // be decoded; a file that cannot be read at all gives neither.
    void Load(StreamState& stream);
    // A long sound's samples, decoded on a worker from its bytes.
    std::shared_ptr<Samples> DecodeAhead(const std::string& path, std::shared_ptr<const Bytes> bytes);

    bool open_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // streams may outlive the device
    std::vector<std::shared_ptr<StreamState>> channels_;         // who plays on each channel
    std::uint32_t nextPlayId_ = 1;
    std::unordered_map<std::string, std::weak_ptr<Samples>> decoded_;
    std::unordered_map<std::string, std::weak_ptr<const Bytes>> encoded_;
    std::shared_ptr<StreamState> musicOwner_; // the stream playing on the music stream
    Mix_Music* music_ = nullptr;
    std::vector<std::weak_ptr<StreamState>> waiting_; // run before their samples were ready
    struct Worker {
        Samples samples;
        std::thread thread;
    };
    std::vector<Worker> workers_;
};

} // namespace platform
