#pragma once

#include <map>
#include <string>
#include <vector>

#include "BuildContext.h"
#include "rooms/CameraProjection.h"
#include "rooms/RoomSource.h"

// Writes POV-Ray scenes for a room: the full picture of a camera, and the mask of some props
// (white on black) from which cut-outs are made. The POV-Ray camera is given as explicit
// location, direction, right and up vectors taken from the game's view matrix, with the
// game's field of view on both axes, so no handedness or aspect convention of POV-Ray's
// own comes into play.
class PovScene {
public:
    PovScene(const RoomSource& room, Quality quality);

    enum class Items { Left, Shown };
    // swaps: props drawn in another material than their own (prop name -> material). The
    // camera's items are left out unless asked for: the background shows the room without them.
    std::string Picture(const CameraSource& camera, const std::map<std::string, std::string>& swaps = {},
                        Items items = Items::Left) const;
    std::string Mask(const CameraSource& camera, const std::vector<std::string>& props) const;
    // The item white where it is seen, everything else of the camera's picture black in front
    // of it or behind: an item in a heap is cut out as far as the heap shows it.
    std::string ItemMask(const CameraSource& camera, const std::string& item) const;
    // Only a matte white column (a stand-in for a character) is seen, standing at a floor
    // point; the room around it still lights and shades it.
    std::string Probe(const CameraSource& camera, const platform::Vec3& place, float height, float radius) const;

    static std::string CameraText(const CameraProjection& projection);
    static std::string Vector(const platform::Vec3& v);

private:
    enum class Lit { No, Yes };
    std::string Head(Lit lit) const;
    std::string Materials() const;
    std::string Lights() const;
    // uniform: every surface of a part in `texture` (a mask), else each in its own.
    std::string Object(const RoomProp& prop, const std::string& texture, bool uniform = false) const;
    bool Hidden(const CameraSource& camera, const RoomProp& prop) const;

    const RoomSource& room_;
    Quality quality_;
};
