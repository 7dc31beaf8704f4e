#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/DeviceTexture.h"
#include "platform/Math.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"

// An image file loaded as a device texture, with an optional 2D placement. Drawn with the
// shared Sprite. A file that fails to load leaves no texture (and one line on stderr).
class Texture {
public:
    explicit Texture(platform::RenderDevice* device);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Releases the previous texture first; on failure the texture stays absent.
    platform::Result Load(const std::string& file);
    void SetPosition(const platform::Vec2& position);
    void SetScaling(const platform::Vec2& scaling);

    const platform::DeviceTexture* DeviceTexture() const { return texture_.get(); }
    const std::string& FileName() const { return fileName_; }

    // The placement; absent values mean "none" to the 2D transform.
    const platform::Vec2* RotationCentre() const { return rotationCentre_ ? &*rotationCentre_ : nullptr; }
    const platform::Vec2* Position() const { return position_ ? &*position_ : nullptr; }
    const platform::Vec2* Scaling() const { return scaling_ ? &*scaling_ : nullptr; }
    float Rotation() const { return rotation_; }
    const platform::Rect* SourceRect() const { return sourceRect_ ? &*sourceRect_ : nullptr; }

private:
    std::unique_ptr<platform::DeviceTexture> texture_;
    platform::RenderDevice* device_;
    std::optional<platform::Vec2> rotationCentre_;
    std::optional<platform::Vec2> position_;
    std::optional<platform::Vec2> scaling_;
    float rotation_ = 0.0f;
    std::optional<platform::Rect> sourceRect_;
    std::string fileName_;
};
