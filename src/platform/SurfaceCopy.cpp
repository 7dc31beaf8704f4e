/*
 * Checks and carries out pixel transfers between CPU surfaces: a one-to-one rectangle copy, a
 * smooth stretch of a whole surface, and a conversion to ARGB words. The rectangle copy comes in
 * two steps, since CheckSurfaceCopy settles the rectangle and all bounds while CopySurfacePixels
 * trusts what it is handed. Both writers mark the destination changed once their pixels are in
 * place, so that its version tells a backend to refresh its copy.
 */
#include "platform/SurfaceCopy.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

bool Inside(const Rect& r, std::uint32_t width, std::uint32_t height)
{
    // With left and top not negative and right and bottom beyond them, all four edges are known to
    // be positive before the upper bounds are tested. An empty or reversed rectangle fails here,
    // and so does the whole of a surface with no width or height.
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
    if (BytesPerPixel(source.Format()) == 0)
        return Refuse(reason, std::string("unsupported pixel format ") + PixelFormatName(source.Format()));
    Rect r = sourceRect
                 ? *sourceRect
                 : Rect{0, 0, static_cast<std::int32_t>(source.Width()), static_cast<std::int32_t>(source.Height())};
    if (!Inside(r, source.Width(), source.Height()))
        return Refuse(reason, "the source rectangle is empty or outside the source");
    // Summed in 64 bits because x or y near the 32-bit limit would overflow. This comes after
    // Inside, which has made the rectangle's width and height positive.
    std::int64_t right = static_cast<std::int64_t>(x) + r.Width();
    std::int64_t bottom = static_cast<std::int64_t>(y) + r.Height();
    if (x < 0 || y < 0 || right > destination.Width() || bottom > destination.Height())
        return Refuse(reason, "the copy does not fit inside the destination");
    if (resolved) *resolved = r;
    return kOk;
}

// `r` and (x, y) must have passed CheckSurfaceCopy, as no bounds are tested here. Its pool rules
// also mean the two surfaces differ, so the memcpy ranges cannot overlap.
void CopySurfacePixels(const Surface& source, const Rect& r, Surface& destination, std::int32_t x, std::int32_t y)
{
    if (destination.ByteSize() == 0 || source.ByteSize() == 0) return;
    std::size_t bpp = BytesPerPixel(source.Format());
    std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * bpp;
    for (std::int32_t row = 0; row < r.Height(); ++row) {
        const std::uint8_t* from = source.Pixels() + static_cast<std::size_t>(r.top + row) * source.Pitch() +
                                   static_cast<std::size_t>(r.left) * bpp;
        std::uint8_t* to = destination.Pixels() + static_cast<std::size_t>(y + row) * destination.Pitch() +
                           static_cast<std::size_t>(x) * bpp;
        std::memcpy(to, from, rowBytes);
    }
    destination.MarkChanged();
}

namespace {

// Where a destination pixel's centre falls in the source, as the two pixels around it and the
// weight of the second.
struct Tap {
    std::uint32_t first, second;
    float weight;
};

std::vector<Tap> Taps(std::uint32_t from, std::uint32_t to)
{
    std::vector<Tap> taps(to);
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (std::uint32_t i = 0; i < to; ++i) {
        const float at = std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(from - 1));
        const auto first = static_cast<std::uint32_t>(at);
        taps[i] = {first, std::min(first + 1, from - 1), at - static_cast<float>(first)};
    }
    return taps;
}

} // namespace

bool StretchSurfacePixels(const Surface& source, Surface& destination)
{
    constexpr std::size_t kBytes = 4;
    if (source.Format() != destination.Format() || BytesPerPixel(source.Format()) != kBytes) return false;
    if (source.Width() == 0 || source.Height() == 0 ||
        source.ByteSize() < std::size_t{source.Pitch()} * source.Height() ||
        destination.ByteSize() < std::size_t{destination.Pitch()} * destination.Height())
        return false;
    // The weights depend on the column or the row alone, so they are worked out once per axis
    // instead of once per pixel.
    const std::vector<Tap> columns = Taps(source.Width(), destination.Width());
    const std::vector<Tap> rows = Taps(source.Height(), destination.Height());
    const auto at = [&source](std::uint32_t x, std::uint32_t y, std::size_t channel) {
        return static_cast<float>(source.Pixels()[std::size_t{y} * source.Pitch() + x * kBytes + channel]);
    };
    for (std::uint32_t y = 0; y < destination.Height(); ++y) {
        const Tap& row = rows[y];
        std::uint8_t* out = destination.Pixels() + std::size_t{y} * destination.Pitch();
        for (const Tap& column : columns) {
            for (std::size_t channel = 0; channel < kBytes; ++channel) {
                // Blends along x in the two source rows, then between those results along y. The
                // 0.5 added at the end makes the cast round to the nearest value instead of down.
                const float top = at(column.first, row.first, channel) * (1.0f - column.weight) +
                                  at(column.second, row.first, channel) * column.weight;
                const float bottom = at(column.first, row.second, channel) * (1.0f - column.weight) +
                                     at(column.second, row.second, channel) * column.weight;
                *out++ = static_cast<std::uint8_t>(top * (1.0f - row.weight) + bottom * row.weight + 0.5f);
            }
        }
    }
    destination.MarkChanged();
    return true;
}

std::vector<std::uint32_t> SurfaceToArgb(const Surface& surface)
{
    std::size_t bpp = BytesPerPixel(surface.Format());
    std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    // A device-only surface stores no bytes and is turned away here, before PixelsToArgb would
    // read from it.
    if (bpp == 0 || surface.ByteSize() < count * bpp) return {};
    std::vector<std::uint32_t> out(count);
    PixelsToArgb(surface.Pixels(), count, surface.Format(), out.data());
    return out;
}

} // namespace platform
