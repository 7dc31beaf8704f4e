#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "room/CameraView.h"
#include "room/RoomRecords.h"

// A loaded room: its header record, its cameras in file order (with the one shown now) and its
// sound records. The records belong to the room file reader, which must outlive this.
class RoomData {
public:
    explicit RoomData(const RoomInfoRecord* header);
    ~RoomData();
    RoomData(const RoomData&) = delete;
    RoomData& operator=(const RoomData&) = delete;

    const RoomInfoRecord* Header() const { return header_; }

    // Appends ignore null records.
    CameraView* AppendCamera(const CameraRecord* record);
    void AppendSound(const SoundRecord* record);

    // The first camera in file order with that CameraID, or null.
    CameraView* FindCamera(std::uint32_t cameraId) const;
    void SetCurrentCamera(CameraView* camera) { currentCamera_ = camera; }
    CameraView* CurrentCamera() const { return currentCamera_; }

    const std::vector<std::unique_ptr<CameraView>>& Cameras() const { return cameras_; }
    const std::vector<const SoundRecord*>& Sounds() const { return sounds_; }
    std::int32_t CameraCount() const { return static_cast<std::int32_t>(cameras_.size()); }
    std::int32_t SoundCount() const { return static_cast<std::int32_t>(sounds_.size()); }

private:
    const RoomInfoRecord* header_;
    std::vector<std::unique_ptr<CameraView>> cameras_;
    CameraView* currentCamera_ = nullptr;
    std::vector<const SoundRecord*> sounds_;
};
