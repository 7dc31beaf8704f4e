/*
 * Keeps the cameras and sounds of one room in the order they are appended; the cameras are owned
 * here, while the header, camera and sound records are only pointed at.
 */
#include "room/RoomData.h"

RoomData::RoomData(const RoomInfoRecord* header)
    : header_(header)
{}

RoomData::~RoomData() = default;

CameraView* RoomData::AppendCamera(const CameraRecord* record)
{
    if (record == nullptr) return nullptr;
    return cameras_.emplace_back(std::make_unique<CameraView>(record)).get();
}

void RoomData::AppendSound(const SoundRecord* record)
{
    if (record != nullptr) sounds_.push_back(record);
}

CameraView* RoomData::FindCamera(std::uint32_t cameraId) const
{
    for (const auto& camera : cameras_)
        if (camera->CameraId() == cameraId) return camera.get();
    return nullptr;
}
