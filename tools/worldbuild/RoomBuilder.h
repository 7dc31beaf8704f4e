#pragma once

#include <map>
#include <string>
#include <vector>

#include "BuildContext.h"
#include "RoomFile.h"
#include "RoomSource.h"

class Progress;
class TextFace;

// Makes every room of the world: per camera the background (rendered by POV-Ray, or drawn
// for menu screens), the foreground cut-outs, the walk data and regions in screen pixels;
// then the room file. Rooms are loaded first, all of them, so commands may name floor points
// of another room's camera.
class RoomBuilder {
public:
    explicit RoomBuilder(const BuildContext& context);

    bool Load();
    // Tells the progress how many steps Build will report and how heavy each is.
    void Announce(Progress& progress) const;
    bool Build(const TextFace& face);

    const std::vector<RoomSource>& Rooms() const { return rooms_; }

private:
    bool BuildRoom(const RoomSource& room, const TextFace& face);
    bool BuildCamera(const RoomSource& room, const CameraSource& camera, const TextFace& face, RoomFile::Camera* out);
    bool Regions(const RoomSource& room, const CameraSource& camera, RoomFile::Camera* out);
    bool MeasureLight(const RoomSource& room, const CameraSource& camera, const class PovRenderer& renderer,
                      const class PovScene& scene, const std::string& workName, const class Canvas& background,
                      RoomFile::Camera* out);
    // One cut-out: a mask scene of a prop, rendered and applied to a picture, written as
    // overlays (image `image`.dds and its pieces) drawn while `conditions` hold (always: none).
    struct CutoutJob {
        std::string prop;
        std::string maskScene;
        std::string workName;
        std::string image;
        RoomFile::Conditions conditions;
    };
    bool CutOut(const RoomSource& room, const CameraSource& camera, const class PovRenderer& renderer,
                const class Canvas& picture, const CutoutJob& job, RoomFile::Camera* out);
    bool CutOutItems(const RoomSource& room, const CameraSource& camera, const class PovRenderer& renderer,
                     const class PovScene& scene, const std::string& workName, RoomFile::Camera* out);
    bool CheckStandingPoints(const RoomFile& file) const;
    bool FloorToScreen(const std::string& roomFile, std::uint32_t camera, float x, float z, int* sx, int* sy,
                       std::string* error) const;
    const RoomSource* FindRoom(const std::string& file) const;

    const BuildContext& context_;
    std::vector<RoomSource> rooms_;
    std::vector<RoomFile> built_;
};
