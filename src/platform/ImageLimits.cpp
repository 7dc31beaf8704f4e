/*
 * Judges a picture's declared size against fixed limits and what its file could hold.
 * DeclaredSizeFits alone decides; CheckDeclaredSize asks it first and then only finds the words
 * for a refusal.
 */
#include "platform/ImageLimits.h"

#include <string>

namespace platform {

core::Status CheckDeclaredSize(const char* format, std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels)
{
    if (DeclaredSizeFits(width, height, mostPixels)) return {};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return core::Fail(std::string(format) + " of no size (" + size + ")");
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        return core::Fail(std::string(format) + " of " + size + " is larger than the game reads");
    // Zero and the fixed limits are ruled out above, so only `mostPixels` can have refused.
    return core::Fail(std::string(format) + " declares " + size + " pixels, more than the file can hold");
}

bool DeclaredSizeFits(std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels)
{
    // The sides are tested before the product, which then stays within 2^28 and cannot overflow.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels && width * height <= mostPixels;
}

} // namespace platform
