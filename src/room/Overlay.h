#pragma once

#include <memory>

#include "room/RoomRecords.h"

namespace platform {
class RenderDevice;
}
class Sprite;
class Texture;

// A foreground cut-out of a camera: an image with alpha placed at the record's X and Y, which
// covers the player when the player stands behind its baseline. The image exists only while
// the camera is shown.
class Overlay {
public:
    Overlay(const OverlayRecord* record, Sprite* sprite, platform::RenderDevice* device);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    const OverlayRecord* Record() const { return record_; }
    // Replaces the image by a new one loaded from the record's file; a file that does not load
    // leaves an image without a texture, which draws nothing.
    void Load();
    void Unload();
    // Alpha-blended, then blending off again; nothing without a loaded image or a sprite.
    void Draw();
    const Texture* Image() const { return image_.get(); }

private:
    const OverlayRecord* record_;
    std::unique_ptr<Texture> image_;
    Sprite* sprite_;
    platform::RenderDevice* device_;
};
