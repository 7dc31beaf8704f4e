#pragma once

#include <string>
#include <vector>

#include "interface/Canvas.h"
#include "rooms/CameraProjection.h"
#include "rooms/PropBounds.h"
#include "rooms/RoomFile.h"

// A foreground cut-out: the background's own pixels where the mask is lit, cropped to the
// mask, with the mask as alpha. Its baseline is the lowest screen row of the props' footprint
// on the floor, the line the player's feet must pass below to be drawn in front of it.
struct Cutout {
    Canvas image{1, 1};
    RoomFile::Overlay overlay;

    // The cut-out in pieces that share its baseline (see MaskPieces): one when the mask lights
    // most of its box, none when it is empty (the props are not in view). The first piece's
    // image is `name`.dds, the later ones' `name` Piece 2.dds and on.
    static std::vector<Cutout> Make(const Canvas& background, const Canvas& mask, const Bounds& footprint,
                                    const CameraProjection& projection, const std::string& name);
};
