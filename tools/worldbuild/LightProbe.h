#pragma once

#include <cstdint>
#include <string>

#include "CameraProjection.h"
#include "Canvas.h"
#include "RoomSource.h"

// The light a character takes in a camera: a matte white column of a character's size stands
// where the player walks in that camera, rendered alone in the lit room; its mean colour, over
// the colour a full light gives, is the light (0x00RRGGBB, 255 = full).
class LightProbe {
public:
    LightProbe(const RoomSource& room, const CameraSource& camera);

    // Floor point (source units) and size of the column.
    const platform::Vec3& Place() const { return place_; }
    float Height() const { return height_; }
    float Radius() const { return radius_; }

    // The pixel of the column's foot.
    platform::Vec3 FootOnScreen() const { return projection_.ToScreen(place_); }
    // The light read from the probe's picture; false when the column is not in view.
    bool Measure(const Canvas& picture, std::uint32_t* light) const;

    // A probe's mean value (0..255) that counts as full light: a white surface under a lamp
    // right in front of it, as the baked shading of the characters' textures assumes.
    static constexpr float kFullLight = 170;
    // No camera leaves a character darker than this: the player must still see him.
    static constexpr int kLeast = 56;

private:
    CameraProjection projection_;
    platform::Vec3 place_;
    float height_, radius_;
};
