#pragma once

#include <memory>
#include <vector>

#include "room/FlagCondition.h"
#include "room/RoomRecords.h"

namespace platform {
class RenderDevice;
}
class GameFlags;
class Sprite;
class Texture;

// A foreground cut-out of a camera: an image with alpha placed at the record's X and Y, which
// covers the player when the player stands behind its baseline. The image exists only while
// the camera is shown. An overlay with conditions is an item that can be taken: the background
// does not show it, and it is drawn, behind the player or in front, only while they hold.
class Overlay {
public:
    Overlay(const OverlayRecord* record, Sprite* sprite, platform::RenderDevice* device);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    const OverlayRecord* Record() const { return record_; }

    // A null condition adds nothing.
    void AddCondition(const FlagCondition* condition);
    const std::vector<const FlagCondition*>& Conditions() const { return conditions_; }
    bool IsItem() const { return !conditions_.empty(); }
    // Every condition holds (no flags: none does); an overlay without conditions always shows.
    void UpdateConditions(const GameFlags* flags);
    bool IsShown() const { return shown_; }
    // Replaces the image by a new one loaded from the record's file; a file that does not load
    // leaves an image without a texture, which draws nothing.
    void Load();
    void Unload();
    // Alpha-blended, then blending off again; nothing without a loaded image or a sprite.
    void Draw();
    const Texture* Image() const { return image_.get(); }

private:
    const OverlayRecord* record_;
    std::vector<const FlagCondition*> conditions_;
    bool shown_ = true;
    std::unique_ptr<Texture> image_;
    Sprite* sprite_;
    platform::RenderDevice* device_;
};
