/*
 * Checks and performs unscaled copies between surfaces, and converts a surface to ARGB words.
 * CheckSurfaceCopy comes first: it refuses bad arguments with a reason and turns an absent source
 * rectangle into the full one. CopySurfacePixels then takes that resolved rectangle and tests no
 * bounds of its own.
 */
#include "platform/SurfaceCopy.h"

#include <cstring>

namespace platform {
namespace {

bool Inside(const Rect& r, std::uint32_t width, std::uint32_t height)
{
    // Also refuses empty and inverted rectangles. The edges are widened to 64 bits so that they
    // compare with the unsigned sizes by value.
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           static_cast<std::int64_t>(r.right) <= width && static_cast<std::int64_t>(r.bottom) <= height;
}

Result Refuse(std::string* reason, const std::string& why)
{
    if (reason) *reason = why;
    return kInvalidCall;
}

} // namespace

Result CheckSurfaceCopy(const Surface& source, const Rect* sourceRect, const Surface& destination, std::int32_t x,
                        std::int32_t y, Rect* resolved, std::string* reason)
{
    if (source.Pool() != MemoryPool::SystemMemory) return Refuse(reason, "the source is not a system-memory surface");
    if (destination.Pool() != MemoryPool::Default)
        return Refuse(reason, "the destination is not a default-pool surface");
    if (source.Format() != destination.Format())
        return Refuse(reason, std::string("pixel formats differ (") + PixelFormatName(source.Format()) + " into " +
                                  PixelFormatName(destination.Format()) + ")");
    // Formats without a byte size cannot be copied, since row lengths and offsets are computed
    // from it.
    if (BytesPerPixel(source.Format()) == 0)
        return Refuse(reason, std::string("unsupported pixel format ") + PixelFormatName(source.Format()));
    Rect r = sourceRect
                 ? *sourceRect
                 : Rect{0, 0, static_cast<std::int32_t>(source.Width()), static_cast<std::int32_t>(source.Height())};
    if (!Inside(r, source.Width(), source.Height()))
        return Refuse(reason, "the source rectangle is empty or outside the source");
    // Summed in 64 bits, as a large x plus the width could overflow 32. With x 1000 and a width of
    // 64, right is 1064, which a 1024 wide destination refuses.
    std::int64_t right = static_cast<std::int64_t>(x) + r.Width();
    std::int64_t bottom = static_cast<std::int64_t>(y) + r.Height();
    if (x < 0 || y < 0 || right > destination.Width() || bottom > destination.Height())
        return Refuse(reason, "the copy does not fit inside the destination");
    // Written only on success; a refused copy leaves the caller's rectangle untouched.
    if (resolved) *resolved = r;
    return kOk;
}

void CopySurfacePixels(const Surface& source, const Rect& r, Surface& destination, std::int32_t x, std::int32_t y)
{
    // A device-only surface has no CPU bytes, so nothing is copied here and its version stays as
    // it was.
    if (destination.ByteSize() == 0 || source.ByteSize() == 0) return;
    std::size_t bpp = BytesPerPixel(source.Format());
    std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * bpp;
    // Goes row by row because the two surfaces may differ in width and so in pitch, and the
    // rectangle may be narrower than either.
    for (std::int32_t row = 0; row < r.Height(); ++row) {
        const std::uint8_t* from = source.Pixels() + static_cast<std::size_t>(r.top + row) * source.Pitch() +
                                   static_cast<std::size_t>(r.left) * bpp;
        std::uint8_t* to = destination.Pixels() + static_cast<std::size_t>(y + row) * destination.Pitch() +
                           static_cast<std::size_t>(x) * bpp;
        std::memcpy(to, from, rowBytes);
    }
    // The new version tells a backend that its GPU copy is stale; without it the old pixels could
    // go on being drawn.
    destination.MarkChanged();
}

std::vector<std::uint32_t> SurfaceToArgb(const Surface& surface)
{
    std::size_t bpp = BytesPerPixel(surface.Format());
    std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    // Gives an empty vector when the format has no byte size or the CPU storage is too small, as
    // with a device-only surface, so the conversion never reads past the pixels.
    if (bpp == 0 || surface.ByteSize() < count * bpp) return {};
    std::vector<std::uint32_t> out(count);
    PixelsToArgb(surface.Pixels(), count, surface.Format(), out.data());
    return out;
}

} // namespace platform
