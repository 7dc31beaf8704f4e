#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rect.h"
#include "platform/Result.h"
#include "platform/Surface.h"

namespace platform {

// Checks a copy as RenderDevice::UpdateSurface defines it and resolves the source rectangle
// (null: the whole source). On failure `reason` says which rule was broken.
Result CheckSurfaceCopy(const Surface& source, const Rect* sourceRect, const Surface& destination, std::int32_t x,
                        std::int32_t y, Rect* resolved, std::string* reason);

// Copies rows of an already checked rectangle between two CPU surfaces of one format; does
// nothing when either has no CPU pixels.
void CopySurfacePixels(const Surface& source, const Rect& sourceRect, Surface& destination, std::int32_t x,
                       std::int32_t y);

// Fills the destination with the whole source stretched over it, sampling between the nearest
// four pixels, channel by channel. Both must hold CPU pixels of one format of four bytes a
// pixel; false, changing nothing, otherwise.
bool StretchSurfacePixels(const Surface& source, Surface& destination);

// The pixels of an uncompressed surface as 0xAARRGGBB words, top row first; formats without
// alpha read as opaque. Empty for a surface without CPU pixels or of an unknown format.
std::vector<std::uint32_t> SurfaceToArgb(const Surface& surface);

} // namespace platform
