#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SoundDevice.h"

struct Mix_Chunk;

namespace platform {

// Sounds through SDL2_mixer: every playing stream has a channel of its own. The mixer reports
// a finished channel on its audio thread; that report travels as an SDL event to the main
// thread, where FinishChannel turns it into the stream's complete event.
class SdlSoundDevice final : public SoundDevice {
public:
    struct StreamState;

    // Opens the audio device (falling back to a silent one that keeps time when there is no
    // sound card). `eventType` is the registered SDL event the finish reports use.
    SdlSoundDevice(std::uint32_t eventType);
    ~SdlSoundDevice() override;

    std::unique_ptr<SoundStream> Open(const std::string& path) override;

    // Handles one finish report; true when a stream of this device really ended (the report
    // of a stream that was stopped or replaced in between is dropped).
    bool FinishChannel(int channel, std::uint32_t playId);

    bool Ready() const { return open_; }
    Result Start(const std::shared_ptr<StreamState>& stream);
    void Stop(StreamState& stream);
    void ApplyVolume(const StreamState& stream);

private:
    int FreeChannel();
    // The file's samples, shared with the streams still holding them; null (said on stderr)
    // when the file cannot be read or decoded.
    std::shared_ptr<Mix_Chunk> Decoded(const std::string& path);

    bool open_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // streams may outlive the device
    std::vector<std::shared_ptr<StreamState>> channels_;         // who plays on each channel
    std::uint32_t nextPlayId_ = 1;
    std::unordered_map<std::string, std::weak_ptr<Mix_Chunk>> decoded_;
};

} // namespace platform
