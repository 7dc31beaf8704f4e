#pragma once

#include <cstdint>

#include "gfx/ScreenImage.h"

// One registered cursor image: a system-memory surface with the kind it stands for and the
// image point that sits at the cursor position.
class CursorImage : public ScreenImage {
public:
    explicit CursorImage(platform::RenderDevice* device)
        : ScreenImage(device)
    {}

    std::int32_t Id() const { return id_; }
    std::int32_t HotSpotX() const { return hotSpotX_; }
    std::int32_t HotSpotY() const { return hotSpotY_; }
    void Set(std::int32_t id, std::int32_t hotSpotX, std::int32_t hotSpotY)
    {
        id_ = id;
        hotSpotX_ = hotSpotX;
        hotSpotY_ = hotSpotY;
    }

private:
    std::int32_t id_ = 0;
    std::int32_t hotSpotX_ = 0;
    std::int32_t hotSpotY_ = 0;
};
