#pragma once

#include <algorithm>
#include <cstdint>

#include "room/RoomRecords.h"

// The light characters take in a camera, measured from the rendered room by the world builder
// and kept in the camera record's two reserved members: the first holds the tag below, the
// second the light as 0x00RRGGBB (255 leaves a character's texture as it is), and in its top
// byte how bright the picture's floor is where it was measured. Room files made elsewhere may
// hold anything there; without the tag, characters are drawn unlit as before.
//
// A character elsewhere in the picture takes that light scaled by how much brighter or darker
// the floor is around his feet than where it was measured: in a pool of light he is lit, in
// the dark beside it he is dark.
namespace characterlight {

inline constexpr std::uint32_t kTag = 0x4B564C54u; // "KVLT"
inline constexpr std::uint32_t kUnlit = 0xFFFFFFFFu;

// The TextureFactor for characters in the camera: opaque, white unless the record is tagged.
inline std::uint32_t FromRecord(const CameraRecord& record)
{
    return record.reserved1 == kTag ? (0xFF000000u | (record.reserved2 & 0xFFFFFFu)) : kUnlit;
}

// How far the floor's brightness may scale the camera's light, either way.
inline constexpr float kDarkest = 0.55f, kBrightest = 2.2f;
// A floor lit from above lights whoever stands on it from above too, more than the probe's
// upright column shows: he is lit at least this many times the floor's brightness (Marlo's
// room, lit evenly, leaves its characters as its probe has them).
inline constexpr float kFloorLight = 2.0f;

// The mean brightness (0..255) of the picture's floor round a foot pixel: a band as wide as a
// character standing there, from a little behind the feet to a little in front. pixelAt(x, y)
// gives 0x??RRGGBB.
template <typename PixelAt>
float FloorBrightness(PixelAt pixelAt, int width, int height, float x, float y)
{
    // Feet off the picture (or nowhere at all) stand on no floor of it.
    if (!(x > -24.0f && y > -10.0f && x < static_cast<float>(width) + 24.0f && y < static_cast<float>(height) + 4.0f))
        return 0.0f;
    double sum = 0;
    int count = 0;
    for (int py = static_cast<int>(y) - 4; py <= static_cast<int>(y) + 10; ++py) {
        for (int px = static_cast<int>(x) - 24; px <= static_cast<int>(x) + 24; ++px) {
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const std::uint32_t p = pixelAt(px, py);
            sum += 0.30 * (p >> 16 & 0xFF) + 0.59 * (p >> 8 & 0xFF) + 0.11 * (p & 0xFF);
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

// The record's light with the floor's brightness where it was measured (0 for none).
inline std::uint32_t WithFloor(std::uint32_t light, float floorBrightness)
{
    const auto floor = static_cast<std::uint32_t>(std::clamp(floorBrightness + 0.5f, 0.0f, 255.0f));
    return (light & 0xFFFFFFu) | floor << 24;
}

// The TextureFactor for a character whose feet stand on a floor `floorBrightness` bright.
inline std::uint32_t AtFloor(const CameraRecord& record, float floorBrightness)
{
    const std::uint32_t light = FromRecord(record);
    const std::uint32_t measured = record.reserved2 >> 24;
    if (record.reserved1 != kTag || measured == 0) return light;
    const std::uint32_t top = std::max({light >> 16 & 0xFF, light >> 8 & 0xFF, light & 0xFF});
    float scale = floorBrightness / static_cast<float>(measured);
    if (top > 0) scale = std::max(scale, floorBrightness * kFloorLight / static_cast<float>(top));
    scale = std::clamp(scale, kDarkest, kBrightest);
    std::uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const float channel = static_cast<float>(light >> shift & 0xFF) * scale;
        out |= static_cast<std::uint32_t>(std::clamp(channel + 0.5f, 0.0f, 255.0f)) << shift;
    }
    return out;
}

} // namespace characterlight
