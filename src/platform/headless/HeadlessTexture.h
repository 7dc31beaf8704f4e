#pragma once

#include <cstdint>
#include <vector>

#include "platform/DeviceTexture.h"

namespace platform {

// A texture of the headless device: its size, format and pixels (0xAARRGGBB), kept for tests.
class HeadlessTexture final : public DeviceTexture {
public:
    HeadlessTexture(std::uint32_t width, std::uint32_t height, PixelFormat format, std::vector<std::uint32_t> argb)
        : width_(width),
          height_(height),
          format_(format),
          argb_(std::move(argb))
    {}
    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    PixelFormat Format() const override { return format_; }
    const std::vector<std::uint32_t>& Argb() const { return argb_; }

private:
    std::uint32_t width_, height_;
    PixelFormat format_;
    std::vector<std::uint32_t> argb_;
};

} // namespace platform
