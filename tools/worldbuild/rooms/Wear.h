#pragma once

#include <string>

#include "rooms/RoomSource.h"

// The layers a material's wear lays over its own texture, as POV-Ray texture blocks: mostly
// clear, with grime, rust, scratches, streaks and dirt at the foot where they show.
std::string WearLayers(const Material& m);
// The material's own normal: its relief, dents and scratches, or "" for a smooth surface.
std::string WearNormal(const Material& m);
