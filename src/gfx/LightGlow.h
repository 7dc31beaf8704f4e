#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DeviceTexture.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"

class Sprite;

// Light added over the picture: soft round glows and shafts, each a blurred white spot
// stretched and tinted, drawn additively so what lies under them brightens rather than
// vanishes behind them.
class LightGlow {
public:
    // A spot of light: centre and half sizes in screen pixels, rotated by `angle` (radians),
    // coloured ARGB (the alpha is its strength).
    struct Spot {
        platform::Vec2 centre;
        platform::Vec2 halfSize;
        float angle = 0.0f;
        std::uint32_t colour = 0xFFFFFFFFu;
    };

    explicit LightGlow(platform::RenderDevice* device);
    ~LightGlow();
    LightGlow(const LightGlow&) = delete;
    LightGlow& operator=(const LightGlow&) = delete;

    // Leaves blending off, as the other drawing expects it.
    void Draw(Sprite& sprite, const std::vector<Spot>& spots);
    // A shaft from one point to another, as wide as `halfWidth` either side.
    static Spot Shaft(const platform::Vec2& from, const platform::Vec2& to, float halfWidth, std::uint32_t colour);
    // Its strength scaled to a share 0 to 1.
    static std::uint32_t Fade(std::uint32_t colour, float share);

    static constexpr int kSize = 64;

private:
    platform::RenderDevice* device_;
    std::unique_ptr<platform::DeviceTexture> spot_;
};
