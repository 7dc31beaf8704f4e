#pragma once

#include <cstdint>

#include "platform/PixelFormat.h"

namespace platform {

// A texture owned by the render device's backend, made from a decoded image at its exact
// size. Textures keep their alpha.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    virtual std::uint32_t Width() const = 0;
    virtual std::uint32_t Height() const = 0;
    virtual PixelFormat Format() const = 0;
};

} // namespace platform
