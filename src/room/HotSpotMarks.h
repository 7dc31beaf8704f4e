#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DeviceTexture.h"
#include "platform/RenderDevice.h"
#include "scripts/HotArea.h"

class CameraView;
class Sprite;

// Small rings at the centres of a camera's hot spots, so a player can see at a glance what a
// picture offers: a plain pale ring for things to look at or use, an amber ring with a dot for
// the ways out. The rings are drawn by code, not loaded: they need no file of the world.
class HotSpotMarks {
public:
    static constexpr int kSize = 21; // odd: the centre is a pixel
    static constexpr std::uint32_t kThingColour = 0xFFE8F4FFu;
    static constexpr std::uint32_t kExitColour = 0xFFFFB030u;

    struct Mark {
        std::int32_t x = 0, y = 0;
        HotArea::Kind kind = HotArea::Kind::Thing;
    };

    explicit HotSpotMarks(platform::RenderDevice& device);
    ~HotSpotMarks();
    HotSpotMarks(const HotSpotMarks&) = delete;
    HotSpotMarks& operator=(const HotSpotMarks&) = delete;

    // The enabled regions of the camera (arrow cursors are exits), then the scripts' areas.
    static std::vector<Mark> Collect(const CameraView* camera, const HotAreas& scriptAreas);
    // Blended over whatever is drawn already.
    void Draw(Sprite& sprite, const std::vector<Mark>& marks);

private:
    const platform::DeviceTexture* TextureFor(HotArea::Kind kind) const;

    platform::RenderDevice& device_;
    std::unique_ptr<platform::DeviceTexture> ring_;
    std::unique_ptr<platform::DeviceTexture> exitRing_;
};
