/*
 * Holds one surface at a time, reached through surface_, which points either at the surface kept
 * in owned_ or at the device's back buffer. Load decodes a file and copies its pixels into a fresh
 * system-memory surface, which StretchTo can then swap for one of another size. CopyFrom lets the
 * device move pixels from one image to another, normally from a loaded one to one attached to the
 * back buffer. Whatever changes the surface must keep the two pointers in step.
 */
#include "gfx/ScreenImage.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/SurfaceCopy.h"

ScreenImage::ScreenImage(platform::RenderDevice* device)
    : device_(device)
{}

ScreenImage::~ScreenImage() = default;

// For an attached back buffer owned_ is empty, so the buffer is only forgotten, not destroyed.
void ScreenImage::ReleaseSurface()
{
    surface_ = nullptr;
    owned_.reset();
}

platform::Result ScreenImage::Load(const std::string& file)
{
    // An unreadable file leaves the image as it was, like a failed information read.
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(file);
    if (!decoded) {
        platform::LogFileError(file, decoded.Reason());
        return platform::kFail;
    }
    const platform::DecodedImage& image = decoded.Value();
    // From here on a failure leaves the image without a surface, while the name and information
    // already describe the new file.
    fileName_ = file;
    copyFailureLogged_ = false;
    info_ = image.info;
    // A surface keeps the file's own format; block-compressed pixels have no plain layout.
    if (platform::BytesPerPixel(info_.format) == 0 || image.pixelFormat != info_.format) {
        ReleaseSurface();
        platform::LogFileError(file, std::string("pixel format ") + platform::PixelFormatName(info_.format) +
                                         " cannot be loaded as a surface");
        return platform::kFail;
    }
    if (platform::Failed(CreateSurface(info_.width, info_.height, info_.format, platform::MemoryPool::SystemMemory))) {
        platform::LogFileError(file, "no surface could be made for the image");
        return platform::kFail;
    }
    // The copy below takes its length from the decoded pixels, so a size that differs from the
    // surface's would overrun it or leave part of it unfilled.
    if (image.pixels.size() != surface_->ByteSize()) {
        ReleaseSurface();
        platform::LogFileError(file, "decoded pixels do not match the image's size");
        return platform::kFail;
    }
    std::memcpy(surface_->Pixels(), image.pixels.data(), image.pixels.size());
    surface_->MarkChanged();
    return platform::kOk;
}

platform::Result ScreenImage::StretchTo(std::uint32_t width, std::uint32_t height)
{
    if (!device_ || !surface_ || surface_->Pool() != platform::MemoryPool::SystemMemory) return platform::kFail;
    std::unique_ptr<platform::Surface> stretched =
        device_->CreateOffscreenPlainSurface(width, height, surface_->Format(), platform::MemoryPool::SystemMemory);
    if (!stretched || !platform::StretchSurfacePixels(*surface_, *stretched)) return platform::kFail;
    // The old surface is replaced only once the stretch has succeeded. The assignment destroys it,
    // so surface_ must be set again at once, and pointers got earlier from Surface() no longer
    // hold. Info() still gives the file's own size.
    owned_ = std::move(stretched);
    surface_ = owned_.get();
    return platform::kOk;
}

platform::Result ScreenImage::CreateSurface(std::uint32_t width, std::uint32_t height, platform::PixelFormat format,
                                            platform::MemoryPool pool)
{
    // The old surface goes before the device is checked, so every failure here ends with none.
    ReleaseSurface();
    if (!device_) return platform::kFail;
    owned_ = device_->CreateOffscreenPlainSurface(width, height, format, pool);
    surface_ = owned_.get();
    return surface_ ? platform::kOk : platform::kFail;
}

platform::Result ScreenImage::AttachBackBuffer()
{
    if (!device_) return platform::kFail;
    ReleaseSurface();
    surface_ = device_->GetBackBuffer();
    return surface_ ? platform::kOk : platform::kFail;
}

// Both images must have a surface. The sums are made in 64 bits, so a large x or y cannot
// overflow. A source 64 wide at x = 600 ends at 664 and does not fit a target 640 wide.
bool ScreenImage::Fits(const ScreenImage& source, const platform::Rect* sourceRect, std::int32_t x,
                       std::int32_t y) const
{
    const std::int64_t width = sourceRect ? sourceRect->Width() : source.surface_->Width();
    const std::int64_t height = sourceRect ? sourceRect->Height() : source.surface_->Height();
    return x >= 0 && y >= 0 && x + width <= surface_->Width() && y + height <= surface_->Height();
}

platform::Result ScreenImage::CopyFrom(const ScreenImage* source, const platform::Rect* sourceRect, std::int32_t x,
                                       std::int32_t y)
{
    if (!device_ || !source || !source->surface_ || !surface_) return platform::kFail;
    const platform::Result result = device_->UpdateSurface(*source->surface_, sourceRect, *surface_, x, y);
    // A copy placed partly off this image (a button of a sliding panel) is the caller's doing,
    // not a fault of the file.
    if (platform::Failed(result) && Fits(*source, sourceRect, x, y) && !source->copyFailureLogged_) {
        // The mark sits on the source, so each image reports once whatever it is copied onto,
        // until Load clears it.
        source->copyFailureLogged_ = true;
        const std::string name = source->fileName_.empty() ? std::string("image") : source->fileName_;
        platform::LogFileError(name, std::string("cannot be copied to the screen (") +
                                         platform::PixelFormatName(source->surface_->Format()) + " onto " +
                                         platform::PixelFormatName(surface_->Format()) + ")");
    }
    return result;
}
