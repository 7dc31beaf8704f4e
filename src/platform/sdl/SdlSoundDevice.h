#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/SoundDevice.h"

struct Mix_Chunk;

namespace platform {

// Sounds through SDL2_mixer: every playing stream has a channel of its own. The mixer reports
// a finished channel on its audio thread; that report travels as an SDL event to the main
// thread, where FinishChannel turns it into the stream's complete event.
// Long sounds (a room's theme) are decoded on a worker thread: decoding a minute and a half of
// Vorbis takes longer than several frames. A stream run before its samples are ready starts
// when the worker's report (the same SDL event, channel kDecodedReport) reaches StartDecoded.
class SdlSoundDevice final : public SoundDevice {
public:
    struct StreamState;
    using Samples = std::shared_future<std::shared_ptr<Mix_Chunk>>;

    // Sounds at least this long are decoded off the main thread.
    static constexpr long kDecodeAheadMs = 10000;
    static constexpr int kDecodedReport = -1;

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
    // The file's samples, shared with the streams still holding them; they hold null (said on
    // stderr) when the file cannot be read or decoded, and an invalid future when it cannot
    // be read at all.
    std::shared_ptr<Samples> Decoded(const std::string& path);

    bool open_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // streams may outlive the device
    std::vector<std::shared_ptr<StreamState>> channels_;         // who plays on each channel
    std::uint32_t nextPlayId_ = 1;
    std::unordered_map<std::string, std::weak_ptr<Samples>> decoded_;
    std::vector<std::weak_ptr<StreamState>> waiting_; // run before their samples were ready
    struct Worker {
        Samples samples;
        std::thread thread;
    };
    std::vector<Worker> workers_;
};

} // namespace platform
