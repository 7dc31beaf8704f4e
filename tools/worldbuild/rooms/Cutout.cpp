/*
 * Cuts foreground props out of a rendered background so that they can be drawn over the player.
 * Make works out one baseline from the props' footprint, lets MaskPieces split the mask into
 * boxes, and crops one image for each box.
 */
#include "rooms/Cutout.h"

#include <algorithm>
#include <cmath>

#include "rooms/MaskPieces.h"

namespace {

// About what a piece's own file, texture and draw cost on a software GL, in blended pixels.
constexpr std::int64_t kPieceCost = 128 * 256;

std::uint32_t Baseline(const Bounds& footprint, const CameraProjection& projection)
{
    float baseline = 0;
    for (platform::Vec3 corner : footprint.Corners()) {
        corner.y = 0;
        // A corner that is not in front of the camera has no usable screen row, so the footprint
        // counts as reaching the bottom; the clamp below turns that into row 767.
        if (!projection.InFront(corner)) {
            baseline = static_cast<float>(CameraProjection::kHeight);
            break;
        }
        baseline = std::max(baseline, projection.ToScreen(corner).y);
    }
    return static_cast<std::uint32_t>(std::clamp(baseline, 0.0f, 767.0f));
}

Canvas Crop(const Canvas& background, const Canvas& mask, const PixelBox& box)
{
    Canvas image(box.x1 - box.x0, box.y1 - box.y0);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const std::uint32_t alpha = mask.At(x, y) & 0xFF;
            // The mask's low byte becomes the alpha, replacing the background's own.
            image.Set(x - box.x0, y - box.y0, (background.At(x, y) & 0x00FFFFFFu) | alpha << 24);
        }
    return image;
}

} // namespace

std::vector<Cutout> Cutout::Make(const Canvas& background, const Canvas& mask, const Bounds& footprint,
                                 const CameraProjection& projection, const std::string& name)
{
    const std::uint32_t baseline = Baseline(footprint, projection);
    std::vector<Cutout> pieces;
    for (const PixelBox& box : MaskPieces(mask, kPieceCost)) {
        Cutout& piece = pieces.emplace_back();
        piece.image = Crop(background, mask, box);
        piece.overlay.baseline = baseline;
        // size() already counts the new piece, so the second box is named "Piece 2".
        piece.overlay.image = name + (pieces.size() == 1 ? "" : " Piece " + std::to_string(pieces.size())) + ".dds";
        piece.overlay.x = static_cast<std::uint32_t>(box.x0);
        piece.overlay.y = static_cast<std::uint32_t>(box.y0);
    }
    return pieces;
}
