#pragma once

#include <cstdint>

#include "room/RoomRecords.h"

// The light characters take in a camera, measured from the rendered room by the world builder
// and kept in the camera record's two reserved members: the first holds the tag below, the
// second the light as 0x00RRGGBB (255 leaves a character's texture as it is). Room files made
// elsewhere may hold anything there; without the tag, characters are drawn unlit as before.
namespace characterlight {

inline constexpr std::uint32_t kTag = 0x4B564C54u; // "KVLT"
inline constexpr std::uint32_t kUnlit = 0xFFFFFFFFu;

// The TextureFactor for characters in the camera: opaque, white unless the record is tagged.
inline std::uint32_t FromRecord(const CameraRecord& record)
{
    return record.reserved1 == kTag ? (0xFF000000u | (record.reserved2 & 0xFFFFFFu)) : kUnlit;
}

} // namespace characterlight
