/*
 * Crops the mask to its lit box, fills that box with background colour under the mask's alpha, and
 * derives the overlay's position and baseline; both pictures are read at the same coordinates, so
 * they must share one view and size.
 */
#include "Cutout.h"

#include <algorithm>
#include <cmath>

bool Cutout::Make(const Canvas& background, const Canvas& mask, const Bounds& footprint,
                  const CameraProjection& projection, const std::string& file, Cutout* out)
{
    // The box starts inverted so the first lit pixel sets its edges; x1 still at -1 means no pixel
    // was lit.
    int x0 = mask.Width(), y0 = mask.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if ((mask.At(x, y) & 0xFF) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    out->image = Canvas(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint32_t alpha = mask.At(x, y) & 0xFF;
            out->image.Set(x - x0, y - y0, (background.At(x, y) & 0x00FFFFFFu) | alpha << 24);
        }
    float baseline = 0;
    for (platform::Vec3 corner : footprint.Corners()) {
        corner.y = 0;
        // A corner not in front of the camera has no usable screen row, so the baseline takes the
        // picture's full height, subject to the 767 cap below.
        if (!projection.InFront(corner)) {
            baseline = static_cast<float>(CameraProjection::kHeight);
            break;
        }
        baseline = std::max(baseline, projection.ToScreen(corner).y);
    }
    out->overlay.baseline = static_cast<std::uint32_t>(std::clamp(baseline, 0.0f, 767.0f));
    out->overlay.image = file;
    out->overlay.x = static_cast<std::uint32_t>(x0);
    out->overlay.y = static_cast<std::uint32_t>(y0);
    return true;
}
