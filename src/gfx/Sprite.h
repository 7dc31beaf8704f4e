#pragma once

#include <memory>

#include "platform/RenderDevice.h"
#include "platform/Result.h"
#include "platform/SpriteRenderer.h"

class Texture;

// The game's one 2D sprite drawer. Draw leaves render states alone: callers that want alpha
// blending set it around the call.
class Sprite {
public:
    explicit Sprite(platform::RenderDevice* device);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Draws the texture at its placement, unmodulated. kFail without a texture or interface.
    platform::Result Draw(const Texture* texture);
    // Draw with source-alpha blending on, and off again afterwards.
    platform::Result DrawBlended(const Texture* texture);
    // For callers that draw with their own transform or colour (the tint overlay).
    platform::SpriteRenderer* Interface() const { return interface_.get(); }

private:
    std::unique_ptr<platform::SpriteRenderer> interface_;
    platform::RenderDevice* device_;
};
