#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Image.h"

// An image painted in code, as 0xAARRGGBB words from the top row down, ready for a texture.
inline platform::DecodedImage ArgbImage(std::uint32_t width, std::uint32_t height,
                                        const std::vector<std::uint32_t>& argb)
{
    platform::DecodedImage image;
    image.info = {width, height, platform::PixelFormat::A8R8G8B8, platform::ImageFileFormat::Unknown};
    image.pixelFormat = platform::PixelFormat::A8R8G8B8;
    image.pixels.resize(argb.size() * 4);
    std::memcpy(image.pixels.data(), argb.data(), image.pixels.size());
    return image;
}
