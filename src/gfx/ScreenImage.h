#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/RenderDevice.h"
#include "platform/Result.h"
#include "platform/Surface.h"

// A surface: an image file loaded into system memory at its own size and format, or the
// device's back buffer. Whole images are copied into the back buffer without blending or
// scaling, and only between surfaces of the same pixel format.
class ScreenImage {
public:
    explicit ScreenImage(platform::RenderDevice* device);
    virtual ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // kFail (and one line on stderr) when the file cannot be read or decoded, or its pixel
    // format cannot be held in a plain surface.
    platform::Result Load(const std::string& file);
    // Stretches the loaded image over a surface of that size, in its own format; kFail,
    // keeping the image as it was, for a format without four bytes a pixel.
    platform::Result StretchTo(std::uint32_t width, std::uint32_t height);
    platform::Result CreateSurface(std::uint32_t width, std::uint32_t height, platform::PixelFormat format,
                                   platform::MemoryPool pool);
    platform::Result AttachBackBuffer();
    // Copies `source` (or its `sourceRect`) to (x, y) of this image. Fails, copying nothing,
    // without a device or source, or when the device refuses the copy (formats differ, the
    // source is not in system memory...).
    platform::Result CopyFrom(const ScreenImage* source, const platform::Rect* sourceRect, std::int32_t x,
                              std::int32_t y);

    platform::Surface* Surface() const { return surface_; }
    const platform::ImageInfo& Info() const { return info_; }
    const std::string& FileName() const { return fileName_; }

private:
    void ReleaseSurface();
    // The source (or its rectangle) placed at (x, y) lies wholly inside this image.
    bool Fits(const ScreenImage& source, const platform::Rect* sourceRect, std::int32_t x, std::int32_t y) const;

    platform::Surface* surface_ = nullptr; // owned_ or the device's back buffer
    std::unique_ptr<platform::Surface> owned_;
    platform::RenderDevice* device_;
    platform::ImageInfo info_;
    std::string fileName_;
    // A background copied every frame would otherwise repeat its complaint 60 times a second.
    mutable bool copyFailureLogged_ = false;
};
