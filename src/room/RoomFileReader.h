#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class RenderDevice;
class XDataObject;
} // namespace platform
class CameraView;
class CommandList;
class GameFlags;
class Region;
class RoomData;
class Sprite;
class Waypoint;

// Reads a room file into RoomData. The records are decoded once into storage this reader
// keeps (the parsed document goes once they are); the RoomData's lists point at them, so the
// reader must outlive the RoomData it returns. Records shorter than their template are skipped with
// what they hold; every problem of a file is told in one line on stderr.
class RoomFileReader {
public:
    RoomFileReader();
    ~RoomFileReader();
    RoomFileReader(const RoomFileReader&) = delete;
    RoomFileReader& operator=(const RoomFileReader&) = delete;

    // Null when the file cannot be read or holds no usable D3DX_ROOMINFO. Only the first
    // D3DX_ROOMINFO counts. Overlays are made only when a device and a sprite are given; every
    // camera's regions are evaluated against the flags as it is read.
    std::unique_ptr<RoomData> Read(const std::string& file, const GameFlags* flags, platform::RenderDevice* device,
                                   Sprite* sprite);

private:
    struct Records;

    void ReadRoomChildren(const platform::XDataObject& header, RoomData& room);
    void ReadSoundList(const platform::XDataObject& list, RoomData& room);
    void ReadCameraList(const platform::XDataObject& list, RoomData& room);
    void ReadCameraChildren(const platform::XDataObject& cameraObject, CameraView& camera);
    void ReadObstacleList(const platform::XDataObject& list, CameraView& camera);
    void ReadWaypointList(const platform::XDataObject& list, CameraView& camera);
    void ReadWaypointLinks(const platform::XDataObject& waypointObject, Waypoint& waypoint);
    void ReadOverlayList(const platform::XDataObject& list, CameraView& camera);
    void ReadRegionList(const platform::XDataObject& list, CameraView& camera);
    void ReadRegionChildren(const platform::XDataObject& regionObject, Region& region);
    std::unique_ptr<CommandList> ReadActionList(const platform::XDataObject& listObject);
    template <typename AddCondition>
    void ReadConditions(const platform::XDataObject& conditions, AddCondition add);

    // Notes a record that cannot be used; the first note is what the file's line says.
    void Problem(const platform::XDataObject& object, const std::string& what);
    void ReportProblems() const;

    std::unique_ptr<Records> records_;
    std::string file_;
    const GameFlags* flags_ = nullptr;
    platform::RenderDevice* device_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::string firstProblem_;
    std::size_t problemCount_ = 0;
};
